/*
 * Converts points between screen pixels, world units and the centred UI canvas. Both classes read
 * the screen's size through a pointer on each call, so a resize takes effect at once and the
 * Screen must outlive them.
 */
#include "platform/core/camera.h"

#include <algorithm>

namespace platform {

float Camera::UnitsPerPixel() const {
    if (fixedWorldWidth > 0) return fixedWorldWidth / static_cast<float>(screen_->width);
    return 2.0f * orthographicSize / static_cast<float>(screen_->height);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    float k = UnitsPerPixel();
    float cx = static_cast<float>(screen_->width) * 0.5f;
    float cy = static_cast<float>(screen_->height) * 0.5f;
    return {position.x + (s.x - cx) * k, position.y + (s.y - cy) * k, position.z + s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    float k = UnitsPerPixel();
    float cx = static_cast<float>(screen_->width) * 0.5f;
    float cy = static_cast<float>(screen_->height) * 0.5f;
    return {(w.x - position.x) / k + cx, (w.y - position.y) / k + cy, w.z - position.z};
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
    // The near clip distance as z starts the ray on the near plane: with the default position and
    // nearClip, at z = -10 + 0.3 = -9.7.
    Vec3 origin = ScreenToWorldPoint({s.x, s.y, nearClip});
    return {origin, {0, 0, 1}};
}

float Canvas::Scale() const {
    // The smaller ratio keeps the whole layout visible: a 1080 x 960 screen gives min(1, 0.5) =
    // 0.5, so the layout covers 540 x 960 pixels.
    return std::min(static_cast<float>(screen_->width) / kReferenceWidth,
                    static_cast<float>(screen_->height) / kReferenceHeight);
}

Vec2 Canvas::ToScreen(Vec3 c) const {
    float s = Scale();
    return {static_cast<float>(screen_->width) * 0.5f + c.x * s,
            static_cast<float>(screen_->height) * 0.5f + c.y * s};
}

Vec3 Canvas::FromScreen(Vec2 p) const {
    float s = Scale();
    return {(p.x - static_cast<float>(screen_->width) * 0.5f) / s,
            (p.y - static_cast<float>(screen_->height) * 0.5f) / s, 0};
}

}  // namespace platform
