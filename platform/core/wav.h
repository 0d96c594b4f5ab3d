#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/audio.h"

namespace platform {

// A RIFF/WAVE file of the clip as 16-bit mono PCM at the clip's sample rate, so a clip made in
// code can be listened to outside the game. Samples outside [-1, 1] are clipped.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

// Reads back what EncodeWav writes (16-bit PCM, one or more channels, of which the first is
// kept). Throws std::runtime_error saying what is wrong with the bytes.
AudioClip DecodeWav(std::span<const std::uint8_t> bytes);

}  // namespace platform
