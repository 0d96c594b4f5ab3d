#include "platform/render/shape_edges.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::render::Box;
using platform::render::PixelBuffer;
using platform::render::PixelRect;
using platform::render::Rgba8;
using platform::render::ShapeEdgeCache;
using platform::render::ShapeEdges;

PixelBuffer Patterned(int width, int height) {
    PixelBuffer buffer;
    buffer.Resize(width, height);
    for (std::size_t i = 0; i < buffer.rgba.size(); ++i)
        buffer.rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * 37 % 251);
    return buffer;
}

struct Shape {
    const char* name;
    Box box;
    float radius;  // below zero: a disc
};

// Kept edges must paint exactly the pixels worked out afresh, whatever part of the buffer is
// painted: bands, strips through a corner, shapes hanging off the buffer, corners too wide to
// keep.
TEST(ShapeEdgesTest, KeptEdgesPaintAsWorkedOutAfresh) {
    const int width = 620, height = 300;
    const Shape shapes[] = {
        {"rounded", {20.3f, 10.7f, 180.6f, 90.2f}, 17.5f},
        {"pill", {200.5f, 20.25f, 420.75f, 61.5f}, 100},
        {"off the top left", {-30.4f, -12.6f, 60.2f, 40.9f}, 24},
        {"off the right", {580.1f, 100.3f, 700.8f, 170.6f}, 30},
        {"corner wider than kept", {2.5f, 20.5f, 617.5f, 290.5f}, 280},
        {"disc", {300.2f, 150.7f, 361.9f, 212.4f}, -1},
        {"ellipse", {40.6f, 120.1f, 200.3f, 180.8f}, -1},
        {"disc off the bottom right", {590.3f, 270.6f, 650.1f, 330.4f}, -1},
        {"tiny disc", {100.4f, 250.4f, 101.6f, 251.6f}, -1},
    };
    const PixelRect clips[] = {
        {0, 0, width, height}, {0, 64, width, 128},  {0, 13, width, 20},   {25, 0, 31, height},
        {190, 0, 411, height}, {300, 160, 320, 200}, {600, 100, 620, 300}, {0, 0, 1, 1},
    };
    const Rgba8 colors[] = {{200, 30, 90, 255}, {20, 180, 240, 150}};
    ShapeEdgeCache cache;
    for (const Shape& shape : shapes) {
        const int entry = shape.radius < 0
                              ? cache.Disc(width, height, shape.box)
                              : cache.RoundedRect(width, height, shape.box, shape.radius);
        ASSERT_GE(entry, 0) << shape.name;
        const ShapeEdges edges = cache.Edges(entry);
        for (const PixelRect& clip : clips) {
            for (Rgba8 color : colors) {
                PixelBuffer fresh = Patterned(width, height), kept = fresh;
                fresh.clip = kept.clip = clip;
                if (shape.radius < 0) {
                    FillEllipse(fresh, shape.box, color);
                    FillEllipse(kept, shape.box, color, &edges);
                } else {
                    FillRect(fresh, shape.box, shape.radius, color);
                    FillRect(kept, shape.box, shape.radius, color, &edges);
                }
                ASSERT_EQ(fresh.rgba, kept.rgba)
                    << shape.name << " in " << clip.left << "," << clip.top << " - " << clip.right
                    << "," << clip.bottom;
            }
        }
    }
}

// An entry is found again only for the same shape in a buffer of the same size (the edges are
// clipped to the buffer), and a shape too big to keep takes nothing from the shapes after it.
TEST(ShapeEdgesTest, EntriesMatchShapeAndBufferAndSkipTheTooBig) {
    ShapeEdgeCache cache;
    const Box box{10.5f, 10.5f, 50.5f, 50.5f};
    const int first = cache.Disc(100, 100, box);
    EXPECT_EQ(cache.Disc(100, 100, box), first);
    EXPECT_NE(cache.Disc(40, 100, box), first);
    EXPECT_NE(cache.RoundedRect(100, 100, box, 8), first);

    // A disc with thousands of rows of edges: more than a shape may take.
    const int tall = 6000;
    EXPECT_EQ(cache.Disc(8, tall, {0, 0, 8, static_cast<float>(tall)}), -1);
    const Box after{3.25f, 4.75f, 70.5f, 60.125f};
    const int next = cache.RoundedRect(100, 100, after, 12);
    ASSERT_GE(next, 0);
    const ShapeEdges edges = cache.Edges(next);
    PixelBuffer fresh = Patterned(100, 100), kept = fresh;
    FillRect(fresh, after, 12, {90, 200, 10, 255});
    FillRect(kept, after, 12, {90, 200, 10, 255}, &edges);
    EXPECT_EQ(fresh.rgba, kept.rgba);
}

}  // namespace
