/*
 * Builds each sound effect through one table of maker functions and measures the samples it
 * returns. One test checks each clip alone for length, peak, offset and abrupt steps; others
 * compare the clips with each other in pitch, length and loudness. The makers are called anew
 * wherever a clip is needed, which works because repeated calls must give identical samples. The
 * loudness test measures the clips after a trip through WAV encoding and decoding, not as they
 * were made.
 */
#include "scene/sound_clips.h"

#include <gtest/gtest.h>

#include "platform/core/wav.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

namespace scene {
namespace {

// The bounds are in milliseconds and both ends are allowed.
struct ClipCase {
    platform::AudioClip (*make)();
    const char* name;
    float minMs;
    float maxMs;
};

// The order matters to the pairwise test, which uses an index into its results to look up the name
// here.
const ClipCase kClips[] = {
    {MakeButtonClickClip, "ButtonClick", 30, 120},
    {MakeShortClickClip, "ShortClick", 30, 80},
    {MakeLineIntersectionClip, "LineIntersection", 150, 300},
};

// Takes negative swings by their size; an empty vector gives 0.
float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (const float x : s)
        peak = std::max(peak, std::abs(x));
    return peak;
}

// Covers from up to but not including to, which must not exceed the size.
float PeakOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
    return Peak(std::vector<float>(s.begin() + from, s.begin() + to));
}

// The frequency (10 Hz steps, 100 to 4000 Hz) with the most energy over the whole clip.
float DominantHz(const platform::AudioClip& clip) {
    float bestHz = 0;
    double bestPower = -1;
    for (int hz = 100; hz <= 4000; hz += 10) {
        // The angle in radians that the tested tone advances per sample: at 100 Hz and 44100
        // samples a second, about 0.0142.
        const double step = 2 * std::numbers::pi * hz / clip.sampleRate;
        double re = 0, im = 0;
        for (std::size_t i = 0; i < clip.samples.size(); ++i) {
            // Matching against both cosine and sine makes the power independent of the phase at
            // which the tone starts.
            re += clip.samples[i] * std::cos(step * i);
            im += clip.samples[i] * std::sin(step * i);
        }
        // A tie keeps the lower frequency. As bestPower starts below zero, even silence yields 100
        // Hz, so the result is never 0 and can be divided by.
        if (re * re + im * im > bestPower) {
            bestPower = re * re + im * im;
            bestHz = static_cast<float>(hz);
        }
    }
    return bestHz;
}

TEST(SoundClipsTest, EachClipIsShortSoftAndClean) {
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        const platform::AudioClip clip = c.make();
        const std::vector<float>& s = clip.samples;
        EXPECT_EQ(clip.name, c.name);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_GE(clip.DurationSeconds() * 1000, c.minMs);
        EXPECT_LE(clip.DurationSeconds() * 1000, c.maxMs);
        // Stops here on a tiny clip, since front(), back() and the edge ranges below need samples
        // to read.
        ASSERT_GT(s.size(), 100u);

        const float peak = Peak(s);
        EXPECT_LT(peak, 0.9f);
        EXPECT_GT(peak, 0.3f) << "too quiet to hear over the game";
        const double mean = std::accumulate(s.begin(), s.end(), 0.0) / s.size();
        // The limit scales with the clip: a peak of 0.5 allows a mean of up to 0.005.
        EXPECT_LT(std::abs(mean), 0.01 * peak) << "DC offset";

        // Soft edges: the first and last quarter millisecond stay far below the peak, and no
        // sample jumps by more than a fraction of it (a hard edge would jump by the peak).
        const std::size_t edge = 11;
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
        // Eleven samples at 44100 Hz last 0.249 ms.
        EXPECT_LT(PeakOf(s, 0, edge), 0.15f * peak);
        EXPECT_LT(PeakOf(s, s.size() - edge, s.size()), 0.15f * peak);
        float jump = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            jump = std::max(jump, std::abs(s[i] - s[i - 1]));
        EXPECT_LT(jump, 0.5f * peak);
    }
}

TEST(SoundClipsTest, ClipsAreTheSameOnEveryCall) {
    for (const ClipCase& c : kClips) {
        // Floats are compared exactly, so a noise source whose state ran on from call to call
        // would fail.
        EXPECT_EQ(c.make().samples, c.make().samples) << c.name;
    }
}

TEST(SoundClipsTest, TheThreeEffectsSoundClearlyDifferent) {
    std::vector<float> pitches, lengths;
    for (const ClipCase& c : kClips) {
        const platform::AudioClip clip = c.make();
        pitches.push_back(DominantHz(clip));
        lengths.push_back(clip.DurationSeconds());
    }
    for (std::size_t a = 0; a < pitches.size(); ++a) {
        for (std::size_t b = a + 1; b < pitches.size(); ++b) {
            // Larger over smaller, so the order of the pair doesn't matter: 1000 and 1500 Hz give
            // 1.5 and pass, 1000 and 1300 Hz give 1.3 and fail.
            const float ratio = std::max(pitches[a], pitches[b]) / std::min(pitches[a], pitches[b]);
            EXPECT_GT(ratio, 1.4f) << kClips[a].name << " at " << pitches[a] << " Hz, "
                                   << kClips[b].name << " at " << pitches[b] << " Hz";
            EXPECT_GT(std::abs(lengths[a] - lengths[b]), 0.02f)
                << kClips[a].name << " and " << kClips[b].name << " are as long";
        }
    }
}

// Full scale, 1, is 0 dB and half of it about -6 dB; louder means nearer to zero.
double Decibels(double level) {
    return 20 * std::log10(level);
}

// Measured the way a listener meets them: each clip written as the 16-bit WAV file the game can
// export, decoded, and its RMS level and peak taken in dB below full scale.
TEST(SoundClipsTest, TheThreeSoundAtOneLoudnessWithRoomBelowFullScale) {
    std::vector<double> levels;
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        const platform::AudioClip decoded = platform::DecodeWav(platform::EncodeWav(c.make()));
        // The trip must keep the sample count, which the mean below divides by.
        ASSERT_EQ(decoded.samples.size(), c.make().samples.size());
        double energy = 0;
        for (const float x : decoded.samples)
            energy += static_cast<double>(x) * x;
        const double rms = Decibels(std::sqrt(energy / decoded.samples.size()));
        const double peak = Decibels(Peak(decoded.samples));
        std::cout << c.name << ": RMS " << rms << " dBFS, peak " << peak << " dBFS\n";
        RecordProperty(std::string(c.name) + "_rms_dbfs", std::to_string(rms));
        RecordProperty(std::string(c.name) + "_peak_dbfs", std::to_string(peak));
        // -1 dB is a peak of about 0.89 of full scale.
        EXPECT_LT(peak, -1.0) << "no headroom: a mix of two would clip";
        EXPECT_GT(rms, -30.0) << "too quiet to hear over the game";
        levels.push_back(rms);
    }
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    // One decibel is a ratio of about 1.12 between the RMS levels.
    EXPECT_LE(*loudest - *quietest, 1.0) << "the clips differ in loudness by more than 1 dB";
}

}  // namespace
}  // namespace scene
