#pragma once

#include "platform/core/math.h"

namespace platform {

struct Screen {
    int width = 1080;
    int height = 1920;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

// The main camera: orthographic, looking along +z from `position`, showing `orthographicSize`
// world units above and below its centre. Screen points are pixels, origin bottom-left, y up;
// a screen point's z is the distance from the camera.
class Camera {
public:
    Camera(const Screen& screen) : screen_(&screen) {}

    Vec3 position{0, 0, -10};
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    // When above 0, the camera shows this many world units across the screen whatever its
    // shape, and orthographicSize is not used: the board's world sizes then stay the same
    // fraction of the screen's width on every screen.
    float fixedWorldWidth = 0;

    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

private:
    const Screen* screen_;
};

// The UI canvas: a 1080 x 1920 reference layout scaled uniformly to fit the screen and centred
// on it. Canvas (0, 0) is the screen centre; one canvas unit is Scale() pixels.
class Canvas {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    Canvas(const Screen& screen) : screen_(&screen) {}
    float Scale() const;
    Vec2 ToScreen(Vec3 canvasPoint) const;
    Vec3 FromScreen(Vec2 screenPoint) const;

private:
    const Screen* screen_;
};

}  // namespace platform
