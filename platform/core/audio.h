#pragma once

#include <string>
#include <vector>

namespace platform {

// A mono clip of PCM samples in [-1, 1]. Clips are made by the game itself (synthesised),
// so the host only has to play samples.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float DurationSeconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f;
    }
};

}  // namespace platform
