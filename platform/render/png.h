#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/pixel_buffer.h"

namespace platform::render {

// Encodes the buffer as an 8-bit RGBA PNG. Throws std::runtime_error when libpng fails.
std::vector<std::uint8_t> EncodePng(const PixelBuffer& image);
// Decodes a PNG into an RGBA buffer; false with `error` set when the bytes are not one.
bool DecodePng(const std::vector<std::uint8_t>& bytes, PixelBuffer& image, std::string& error);

}  // namespace platform::render
