#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace platform::render {

// An opaque RGBA image, 8 bits a channel, rows from the top down (as PNG files and textures
// store them).
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    void Resize(int w, int h) {
        width = w;
        height = h;
        rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    }
    std::uint8_t* Row(int y) { return rgba.data() + static_cast<std::size_t>(y) * width * 4; }
    const std::uint8_t* Pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// Straight 8-bit colour with its opacity.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

Rgba8 ToRgba8(Color color);

// Paints `color` over one pixel with the given coverage (0..1), source over.
inline void BlendPixel(std::uint8_t* p, Rgba8 color, float coverage) {
    int a = static_cast<int>(color.a * coverage + 0.5f);
    if (a <= 0) return;
    int keep = 255 - a;
    p[0] = static_cast<std::uint8_t>((color.r * a + p[0] * keep + 127) / 255);
    p[1] = static_cast<std::uint8_t>((color.g * a + p[1] * keep + 127) / 255);
    p[2] = static_cast<std::uint8_t>((color.b * a + p[2] * keep + 127) / 255);
    p[3] = 255;
}

}  // namespace platform::render
