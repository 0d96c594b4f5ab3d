/*
 * Checks the conversions between screen pixels and world or canvas units on several screen shapes.
 * The camera tests go from pixels to world and back, so a mistake in one direction shows as a
 * point that fails to return. The canvas test scales a layout 1080 units wide. Each test builds
 * its own Screen, so no state passes between them.
 */
#include "platform/core/camera.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Camera, ScreenAndWorldRoundTripAroundCentre) {
    Screen screen{1080, 1920};
    Camera camera(screen);
    Vec3 centre = camera.ScreenToWorldPoint({540, 960, 0});
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.y, 0);
    EXPECT_FLOAT_EQ(centre.z, -10);
    Vec3 corner = camera.ScreenToWorldPoint({1080, 1920, 0});
    EXPECT_FLOAT_EQ(corner.y, camera.orthographicSize);
    EXPECT_FLOAT_EQ(corner.x, camera.orthographicSize * 1080 / 1920);
    Vec3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint({123, 456, 0}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
}

TEST(Camera, RayStartsOnNearPlaneAndLooksIntoTheScene) {
    Screen screen{1440, 3120};
    Camera camera(screen);
    Ray ray = camera.ScreenPointToRay({0, 0});
    EXPECT_FLOAT_EQ(ray.origin.z, camera.position.z + camera.nearClip);
    EXPECT_FLOAT_EQ(ray.direction.z, 1);
    Vec3 screenOfOrigin = camera.WorldToScreenPoint(ray.origin);
    EXPECT_NEAR(screenOfOrigin.x, 0, 1e-3);
}

TEST(Canvas, ReferenceLayoutFitsAndCentres) {
    Screen phone{1080, 1920};
    EXPECT_FLOAT_EQ(Canvas(phone).Scale(), 1);
    Screen tall{1440, 3120};
    Canvas canvas(tall);
    EXPECT_FLOAT_EQ(canvas.Scale(), 1440.0f / 1080.0f);
    Vec2 centre = canvas.ToScreen({0, 0, 0});
    // The canvas origin is the middle of the screen, 1440 / 2 and 3120 / 2. The point checked
    // below, 540 units to its right, lands at 720 + 540 * 4/3 = 1440, the first column past the
    // edge.
    EXPECT_FLOAT_EQ(centre.x, 720);
    EXPECT_FLOAT_EQ(centre.y, 1560);
    // A page parked one reference width to the right is entirely off screen.
    EXPECT_GE(canvas.ToScreen({1080 - 540, 0, 0}).x, 1440);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(Camera, FixedWorldWidthHoldsOnEveryScreenShape) {
    for (Screen screen : {Screen{1080, 1920}, Screen{1440, 3120}, Screen{1920, 1080}}) {
        Camera camera(screen);
        camera.fixedWorldWidth = 5.625f;
        float left = camera.ScreenToWorldPoint({0, 0, 0}).x;
        float right = camera.ScreenToWorldPoint({static_cast<float>(screen.width), 0, 0}).x;
        // The edges must lie at -2.8125 and 2.8125 whatever the aspect ratio.
        EXPECT_FLOAT_EQ(right - left, 5.625f);
        EXPECT_FLOAT_EQ(right, -left);
    }
}

}  // namespace
}  // namespace platform
