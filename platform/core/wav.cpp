/*
 * Converts between float samples and 16-bit PCM WAV bytes held in memory. The encoder writes a
 * fixed 44-byte header and then the samples, while the decoder walks from chunk to chunk, skips
 * those it does not know and returns at the first data chunk. The format chunk has to come before
 * the data, because its channel count sets the step from frame to frame. Both directions build
 * numbers byte by byte, so the host's own byte order does not matter.
 */
#include "platform/core/wav.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

namespace {

constexpr int kBitsPerSample = 16;
constexpr int kBytesPerSample = kBitsPerSample / 8;
constexpr std::uint16_t kPcmFormat = 1;
constexpr float kFullScale = 32767.0f;

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Checks no bounds: the caller must already know that `count` bytes exist from `at`.
std::uint32_t GetLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= std::uint32_t{bytes[at + i]} << (8 * i);
    return value;
}

bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    // The length test comes first, so a tag that would run past the end is simply not found.
    return at + tag.size() <= bytes.size() && std::equal(tag.begin(), tag.end(), &bytes[at]);
}

[[noreturn]] void Bad(const std::string& what) {
    throw std::runtime_error("WAV data: " + what);
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * kBytesPerSample);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, so two samples give 36 + 4
    // = 40.
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, kPcmFormat, 2);
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, rate, 4);
    PutLittleEndian(out, rate * kBytesPerSample, 4);  // bytes per second
    PutLittleEndian(out, kBytesPerSample, 2);         // bytes per frame
    PutLittleEndian(out, kBitsPerSample, 2);
    PutTag(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    for (const float sample : clip.samples) {
        // Clamping before scaling keeps the value within 16 bits: -1 becomes -32767, and 0.5
        // becomes 16383.5, rounded to 16384.
        const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * kFullScale);
        PutLittleEndian(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled)), 2);
    }
    return out;
}

AudioClip DecodeWav(std::span<const std::uint8_t> bytes) {
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) Bad("not a RIFF/WAVE file");
    AudioClip clip;
    int channels = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = GetLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // The loop's condition ensures `body` is within the bytes, so this subtraction cannot
        // wrap, whereas adding a huge `size` to `body` could where std::size_t is 32 bits.
        if (size > bytes.size() - body) Bad("chunk at byte " + std::to_string(at) + " is cut off");
        if (HasTag(bytes, at, "fmt ")) {
            if (size < 16) Bad("format chunk too short");
            if (GetLittleEndian(bytes, body, 2) != kPcmFormat) Bad("not PCM");
            channels = static_cast<int>(GetLittleEndian(bytes, body + 2, 2));
            clip.sampleRate = static_cast<int>(GetLittleEndian(bytes, body + 4, 4));
            if (GetLittleEndian(bytes, body + 14, 2) != kBitsPerSample) Bad("not 16-bit samples");
            if (channels < 1) Bad("no channels");
        } else if (HasTag(bytes, at, "data")) {
            if (channels == 0) Bad("data chunk before the format chunk");
            const std::size_t frameBytes = static_cast<std::size_t>(channels) * kBytesPerSample;
            // Steps by whole frames but reads only the first channel. An incomplete last frame is
            // dropped: 10 bytes of stereo give two samples.
            for (std::size_t frame = body; frame + frameBytes <= body + size; frame += frameBytes) {
                const auto raw = static_cast<std::int16_t>(GetLittleEndian(bytes, frame, 2));
                clip.samples.push_back(static_cast<float>(raw) / kFullScale);
            }
            return clip;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    Bad("no data chunk");
}

}  // namespace platform
