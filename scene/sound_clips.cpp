#include "scene/sound_clips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace scene {

namespace {

constexpr int kSampleRate = 44100;

struct Partial {
    float ratio;  // of the fundamental
    float gain;
};

// One pitched tone whose fundamental glides exponentially from startHz to endHz, shaped by a
// raised-cosine attack, an exponential decay and a raised-cosine release into silence.
struct ToneSpec {
    const char* name;
    float durationMs;
    float startHz;
    float endHz;
    std::vector<Partial> partials;
    float attackMs;
    float decayMs;  // time constant of the decay after the attack
    float releaseMs;
    float tremoloHz = 0;  // amplitude wobble, for a rougher tone
    float tremoloDepth = 0;
    float peak = 0.6f;  // the loudest sample, after normalising
};

float RaisedCosine(float x) {
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * x);
}

float Envelope(const ToneSpec& spec, float tMs) {
    const float attack = tMs < spec.attackMs ? RaisedCosine(tMs / spec.attackMs) : 1.0f;
    const float decay = std::exp(-std::max(0.0f, tMs - spec.attackMs) / spec.decayMs);
    const float untilEnd = spec.durationMs - tMs;
    const float release =
        untilEnd < spec.releaseMs ? RaisedCosine(std::max(0.0f, untilEnd) / spec.releaseMs) : 1.0f;
    return attack * decay * release;
}

platform::AudioClip Synthesise(const ToneSpec& spec) {
    const auto count = static_cast<std::size_t>(spec.durationMs * kSampleRate / 1000.0f);
    std::vector<float> samples(count);
    const double glidePerSample = std::log(spec.endHz / spec.startHz) / (count - 1);
    double phase = 0;  // cycles of the fundamental, summed so the glide stays continuous
    for (std::size_t i = 0; i < count; ++i) {
        const float tMs = 1000.0f * i / kSampleRate;
        double tone = 0;
        for (const Partial& partial : spec.partials) {
            tone += partial.gain * std::sin(2 * std::numbers::pi * partial.ratio * phase);
        }
        const float tremolo =
            1.0f - spec.tremoloDepth *
                       RaisedCosine(2.0f * spec.tremoloHz * static_cast<float>(i) / kSampleRate);
        samples[i] = static_cast<float>(tone) * Envelope(spec, tMs) * tremolo;
        phase += spec.startHz * std::exp(glidePerSample * i) / kSampleRate;
    }
    float loudest = 0;
    for (const float s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0) {
        for (float& s : samples)
            s *= spec.peak / loudest;
    }
    return platform::AudioClip{spec.name, kSampleRate, std::move(samples)};
}

}  // namespace

platform::AudioClip MakeButtonClickClip() {
    return Synthesise({.name = "ButtonClick",
                       .durationMs = 90,
                       .startHz = 990,
                       .endHz = 660,
                       .partials = {{1, 1}, {2, 0.25f}, {3, 0.08f}},
                       .attackMs = 3,
                       .decayMs = 22,
                       .releaseMs = 12,
                       .peak = 0.7f});
}

platform::AudioClip MakeShortClickClip() {
    return Synthesise({.name = "ShortClick",
                       .durationMs = 45,
                       .startHz = 1760,
                       .endHz = 1660,
                       .partials = {{1, 1}, {1.5f, 0.3f}},
                       .attackMs = 1.5f,
                       .decayMs = 9,
                       .releaseMs = 8,
                       .peak = 0.55f});
}

platform::AudioClip MakeLineIntersectionClip() {
    return Synthesise({.name = "LineIntersection",
                       .durationMs = 220,
                       .startHz = 330,
                       .endHz = 196,
                       .partials = {{1, 1}, {2, 0.45f}, {3, 0.3f}, {4, 0.12f}},
                       .attackMs = 6,
                       .decayMs = 90,
                       .releaseMs = 40,
                       .tremoloHz = 28,
                       .tremoloDepth = 0.35f,
                       .peak = 0.6f});
}

}  // namespace scene
