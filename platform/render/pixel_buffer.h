#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/draw/damage.h"

namespace platform::render {

// An opaque RGBA image, 8 bits a channel, rows from the top down (as PNG files and textures
// store them). Painting touches only the pixels inside `clip`, so a damaged part of a frame
// can be painted again alone and come out as the whole frame would have.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    PixelRect clip;
    // Set on a view: the pixels of another buffer of the same size, painted through this one's
    // own clip (one thread's band of a frame).
    std::uint8_t* shared = nullptr;

    static PixelBuffer ViewOf(PixelBuffer& buffer) {
        PixelBuffer view;
        view.width = buffer.width;
        view.height = buffer.height;
        view.clip = buffer.clip;
        view.shared = buffer.Data();
        return view;
    }

    void Resize(int w, int h) {
        width = w;
        height = h;
        rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        clip = Whole();
    }
    PixelRect Whole() const { return {0, 0, width, height}; }
    std::uint8_t* Data() { return shared ? shared : rgba.data(); }
    const std::uint8_t* Data() const { return shared ? shared : rgba.data(); }
    std::uint8_t* Row(int y) { return Data() + static_cast<std::size_t>(y) * width * 4; }
    const std::uint8_t* Row(int y) const {
        return Data() + static_cast<std::size_t>(y) * width * 4;
    }
    const std::uint8_t* Pixel(int x, int y) const {
        return Data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// Straight 8-bit colour with its opacity.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

Rgba8 ToRgba8(Color color);

// Coverage in 8-bit fixed point: 255 is a whole pixel.
inline int CoverageToFixed(float coverage) {
    return static_cast<int>(std::clamp(coverage, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Rounded t / 255 for t in 0..65535, exact, without a division.
inline int Div255(int t) {
    t += 128;
    return (t + (t >> 8)) >> 8;
}

// Paints `color` over one pixel with the given coverage (0..255), source over.
inline void BlendPixel(std::uint8_t* p, Rgba8 color, int coverage) {
    int a = Div255(color.a * coverage);
    if (a <= 0) return;
    int keep = 255 - a;
    p[0] = static_cast<std::uint8_t>(Div255(color.r * a + p[0] * keep));
    p[1] = static_cast<std::uint8_t>(Div255(color.g * a + p[1] * keep));
    p[2] = static_cast<std::uint8_t>(Div255(color.b * a + p[2] * keep));
    p[3] = 255;
}

}  // namespace platform::render
