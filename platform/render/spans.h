#pragma once

#include <cstdint>

#include "platform/render/pixel_buffer.h"

namespace platform::render {

// Runs of pixels of one buffer row, painted source over in 8-bit fixed point. Every pixel comes
// out as BlendPixel would paint it alone; the runs only do it several pixels at a time.

// `color` (its own opacity ignored) at opacity `alpha` (0..255) over pixels [from, to).
void BlendSpan(std::uint8_t* row, int from, int to, Rgba8 color, int alpha);
// `color` over pixels [from, to): stored when opaque, blended otherwise.
void FillSpan(std::uint8_t* row, int from, int to, Rgba8 color);
// `color` over `count` pixels from `pixels`, each at the colour's opacity times its coverage.
void BlendCoverage(std::uint8_t* pixels, const std::uint8_t* coverage, int count, Rgba8 color);

}  // namespace platform::render
