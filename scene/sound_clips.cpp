#include "scene/sound_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace scene {

namespace {

constexpr int kSampleRate = 44100;
// Every clip is scaled to this RMS level over its whole length (about -20 dBFS), so none of the
// three sounds louder than the others; each is shaped so that its peak stays well below 1.
constexpr float kLoudness = 0.1f;

struct Partial {
    float ratio;  // of the fundamental
    float gain;
};

// How a clip rises and falls: a raised-cosine attack, an exponential decay and a raised-cosine
// release into silence, so it starts and ends without a click.
struct Shape {
    float durationMs;
    float attackMs;
    float decayMs;  // time constant of the decay after the attack
    float releaseMs;
};

// One pitched tone whose fundamental glides exponentially from startHz to endHz.
struct ToneSpec {
    const char* name;
    Shape shape;
    float startHz;
    float endHz;
    std::vector<Partial> partials;
};

// Noise through a band-pass filter whose centre glides from startHz to endHz: a breath of air
// rather than a pitch.
struct NoiseSpec {
    const char* name;
    Shape shape;
    float startHz;
    float endHz;
    float q;  // the band's sharpness: centre / width
};

float RaisedCosine(float x) {
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * x);
}

float Envelope(const Shape& shape, float tMs) {
    const float attack = tMs < shape.attackMs ? RaisedCosine(tMs / shape.attackMs) : 1.0f;
    const float decay = std::exp(-std::max(0.0f, tMs - shape.attackMs) / shape.decayMs);
    const float untilEnd = shape.durationMs - tMs;
    const float release = untilEnd < shape.releaseMs
                              ? RaisedCosine(std::max(0.0f, untilEnd) / shape.releaseMs)
                              : 1.0f;
    return attack * decay * release;
}

std::size_t SampleCount(const Shape& shape) {
    return static_cast<std::size_t>(shape.durationMs * kSampleRate / 1000.0f);
}

// The frequency at sample i of a glide from startHz to endHz over count samples.
double GlideHz(double startHz, double endHz, std::size_t i, std::size_t count) {
    return startHz * std::exp(std::log(endHz / startHz) * static_cast<double>(i) / (count - 1));
}

platform::AudioClip AtLoudness(const char* name, std::vector<float> samples) {
    double energy = 0;
    for (const float x : samples)
        energy += static_cast<double>(x) * x;
    const double rms = samples.empty() ? 0 : std::sqrt(energy / samples.size());
    if (rms > 0) {
        for (float& x : samples)
            x = static_cast<float>(x * kLoudness / rms);
    }
    return platform::AudioClip{name, kSampleRate, std::move(samples)};
}

platform::AudioClip Synthesise(const ToneSpec& spec) {
    const std::size_t count = SampleCount(spec.shape);
    std::vector<float> samples(count);
    double phase = 0;  // cycles of the fundamental, summed so the glide stays continuous
    for (std::size_t i = 0; i < count; ++i) {
        const float tMs = 1000.0f * i / kSampleRate;
        double tone = 0;
        for (const Partial& partial : spec.partials)
            tone += partial.gain * std::sin(2 * std::numbers::pi * partial.ratio * phase);
        samples[i] = static_cast<float>(tone) * Envelope(spec.shape, tMs);
        phase += GlideHz(spec.startHz, spec.endHz, i, count) / kSampleRate;
    }
    return AtLoudness(spec.name, std::move(samples));
}

platform::AudioClip Synthesise(const NoiseSpec& spec) {
    const std::size_t count = SampleCount(spec.shape);
    std::vector<float> samples(count);
    // A fixed generator: the same clip on every run.
    std::uint32_t state = 0x2545F491u;
    double low = 0, band = 0;  // the state of a state-variable filter
    for (std::size_t i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 4294967296.0 * 2.0 - 1.0;
        const double f = 2 * std::sin(std::numbers::pi *
                                      GlideHz(spec.startHz, spec.endHz, i, count) / kSampleRate);
        const double high = white - low - band / spec.q;
        band += f * high;
        low += f * band;
        const float tMs = 1000.0f * i / kSampleRate;
        samples[i] = static_cast<float>(band) * Envelope(spec.shape, tMs);
    }
    return AtLoudness(spec.name, std::move(samples));
}

}  // namespace

// A crisp tick: a high, quickly damped tone with a faint overtone, over in a few milliseconds.
platform::AudioClip MakeButtonClickClip() {
    return Synthesise(
        ToneSpec{.name = "ButtonClick",
                 .shape = {.durationMs = 45, .attackMs = 1.2f, .decayMs = 7, .releaseMs = 15},
                 .startHz = 2900,
                 .endHz = 2600,
                 .partials = {{1, 1}, {1.51f, 0.18f}}});
}

// A bright pop: a round tone whose pitch jumps upward, like a bubble bursting.
platform::AudioClip MakeShortClickClip() {
    return Synthesise(
        ToneSpec{.name = "ShortClick",
                 .shape = {.durationMs = 75, .attackMs = 1.5f, .decayMs = 18, .releaseMs = 25},
                 .startHz = 900,
                 .endHz = 1900,
                 .partials = {{1, 1}, {2, 0.2f}}});
}

// A soft cut: a short falling breath of low noise, with no pitch to buzz.
platform::AudioClip MakeLineIntersectionClip() {
    return Synthesise(
        NoiseSpec{.name = "LineIntersection",
                  .shape = {.durationMs = 160, .attackMs = 6, .decayMs = 45, .releaseMs = 50},
                  .startHz = 520,
                  .endHz = 300,
                  .q = 3});
}

}  // namespace scene
