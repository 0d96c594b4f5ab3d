/*
 * Checks the WAV encoder byte by byte against the header layout, then checks the decoder by round
 * trips and by damaged input. Ramp supplies a clip that covers the full range from -1 to 1, and
 * Field reads the header's numbers. The damaged inputs are all made from one good encoding, so
 * each should fail for its own reason.
 */
#include "platform/core/wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

AudioClip Ramp() {
    AudioClip clip{"Ramp", 22050, {}};
    // Gives 101 samples in steps of 0.02, so index 0 is -1 and index 100 is 1; the extra 0.123
    // falls between two 16-bit steps and has to be rounded.
    for (int i = -50; i <= 50; ++i)
        clip.samples.push_back(i / 50.0f);
    clip.samples.push_back(0.123f);
    return clip;
}

std::uint32_t Field(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= std::uint32_t{bytes[at + i]} << (8 * i);
    return value;
}

TEST(WavTest, HeaderDescribes16BitMonoPcm) {
    const AudioClip clip = Ramp();
    const std::vector<std::uint8_t> bytes = EncodeWav(clip);
    // An assertion that stops the test, because the checks below index into these bytes; 102
    // samples make 44 + 204 = 248.
    ASSERT_EQ(bytes.size(), 44 + 2 * clip.samples.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(Field(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Field(bytes, 20, 2), 1u);  // PCM
    EXPECT_EQ(Field(bytes, 22, 2), 1u);  // mono
    EXPECT_EQ(Field(bytes, 24, 4), 22050u);
    EXPECT_EQ(Field(bytes, 28, 4), 44100u);  // bytes per second
    EXPECT_EQ(Field(bytes, 34, 2), 16u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(Field(bytes, 40, 4), 2 * clip.samples.size());
    EXPECT_EQ(Field(bytes, 44, 2), 0x8001u);            // -1.0 is -32767
    EXPECT_EQ(Field(bytes, 44 + 2 * 100, 2), 0x7FFFu);  // 1.0
}

TEST(WavTest, RoundTripKeepsRateAndSamplesWithinOneStep) {
    const AudioClip clip = Ramp();
    const AudioClip back = DecodeWav(EncodeWav(clip));
    EXPECT_EQ(back.sampleRate, clip.sampleRate);
    ASSERT_EQ(back.samples.size(), clip.samples.size());
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        // Rounding to the nearest step is off by at most half a step; cutting off the fraction
        // could miss by almost a whole one.
        EXPECT_NEAR(back.samples[i], clip.samples[i], 0.5f / 32767) << "sample " << i;
    }
}

TEST(WavTest, OutOfRangeSamplesAreClipped) {
    const AudioClip back = DecodeWav(EncodeWav({"Loud", 44100, {1.5f, -3.0f}}));
    EXPECT_EQ(back.samples, (std::vector<float>{1.0f, -1.0f}));
}

TEST(WavTest, DecodeRejectsDamagedData) {
    const std::vector<std::uint8_t> good = EncodeWav(Ramp());
    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';
    std::vector<std::uint8_t> eightBit = good;
    // Offset 34 holds the low byte of the bits per sample, checked as 16 above.
    eightBit[34] = 8;
    // The header still announces 204 bytes of samples, but only 194 remain.
    const std::vector<std::uint8_t> cut(good.begin(), good.end() - 10);
    // Ends just before the "data" name at offset 36.
    const std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 36);
    for (const auto& [bytes, problem] :
         {std::pair{notRiff, "not a RIFF/WAVE file"}, std::pair{eightBit, "not 16-bit"},
          std::pair{cut, "cut off"}, std::pair{headerOnly, "no data chunk"}}) {
        try {
            DecodeWav(bytes);
            ADD_FAILURE() << "decoded data that is " << problem;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace platform
