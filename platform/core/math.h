/*
 * Small value types for points, colours and screen rectangles, with their arithmetic inline.
 * Fields start at zero, and equality, where defined, compares floats exactly, with no tolerance.
 */
#pragma once

#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
};

inline Vec3 Mul(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// `t` is not clamped: from 0 to 10, 0.5 gives 5 and 1.5 overshoots to 15.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

// RGBA, each component 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Color, Color) = default;
};

// Axis-aligned rectangle in screen pixels (origin bottom-left, y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside, so rectangles sharing an edge both contain its points. A
    // negative size contains nothing: x 10 with width -4 would need p.x >= 10 and <= 6.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
