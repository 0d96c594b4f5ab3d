/*
 * Mixes playing clips into mono float output. Playing a clip adds a voice that steps through
 * shared samples, and each mix advances the voices and drops those that have ended.
 */
#include "platform/sdl/audio_mixer.h"

#include <algorithm>

namespace platform::sdl {

void AudioMixer::Play(const AudioClip& clip) {
    if (clip.samples.empty() || clip.sampleRate <= 0 || outputRate_ <= 0) return;
    auto& samples = clips_[clip.name];
    // Samples are copied on the first play of a name and reused for later ones.
    if (!samples) samples = std::make_shared<const std::vector<float>>(clip.samples);
    // A 22050 Hz clip at 44100 Hz output steps by 0.5, so each sample is heard twice.
    voices_.push_back({samples, 0, static_cast<double>(clip.sampleRate) / outputRate_});
}

void AudioMixer::Mix(float* out, int count) {
    std::fill(out, out + count, 0.0f);
    for (Voice& voice : voices_) {
        const std::vector<float>& s = *voice.samples;
        for (int i = 0; i < count; ++i) {
            auto index = static_cast<std::size_t>(voice.position);
            if (index >= s.size()) break;
            out[i] += s[index];
            voice.position += voice.step;
        }
    }
    std::erase_if(voices_, [](const Voice& v) {
        return static_cast<std::size_t>(v.position) >= v.samples->size();
    });
    // Overlapping clips could add up past full scale.
    for (int i = 0; i < count; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform::sdl
