#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/pixel_buffer.h"

namespace platform::render {

// How hard the encoder works for a smaller file. Screen captures are taken mid-game, so they are
// packed quickly; the pictures the site sends are packed as small as the encoder can make them,
// with the same pixels (no alpha channel when every pixel is opaque, and the smallest of every
// row filter at the strongest compression).
enum class PngPacking { kFast, kSmallest };

// Encodes the buffer as an 8-bit PNG (RGBA, or RGB when packed smallest and opaque). Throws
// std::runtime_error when libpng fails.
std::vector<std::uint8_t> EncodePng(const PixelBuffer& image,
                                    PngPacking packing = PngPacking::kFast);
// Decodes a PNG into an RGBA buffer; false with `error` set when the bytes are not one.
bool DecodePng(const std::vector<std::uint8_t>& bytes, PixelBuffer& image, std::string& error);

}  // namespace platform::render
