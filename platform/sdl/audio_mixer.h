#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/audio.h"

namespace platform::sdl {

// Mixes the clips that are sounding into one mono stream; several may overlap. Not locked:
// the audio device owner serialises Play and Mix.
class AudioMixer {
public:
    explicit AudioMixer(int outputRate) : outputRate_(outputRate) {}

    void Play(const AudioClip& clip);
    // Fills `out` with the next samples (silence once every clip has ended).
    void Mix(float* out, int count);
    int Sounding() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        double position = 0;
        double step = 1;  // clip samples per output sample
    };
    int outputRate_;
    // Clips are copied once, by name: the game's clips never change while it runs.
    std::map<std::string, std::shared_ptr<const std::vector<float>>> clips_;
    std::vector<Voice> voices_;
};

}  // namespace platform::sdl
