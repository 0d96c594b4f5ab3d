#include "platform/render/painter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/render/shapes.h"

namespace {

using platform::render::Box;
using platform::render::DrawCommand;
using platform::render::DrawKind;
using platform::render::PixelBuffer;
using platform::render::Rgba8;

constexpr Rgba8 kRed{255, 0, 0, 255};

PixelBuffer Black(int w, int h) {
    PixelBuffer b;
    b.Resize(w, h);
    for (std::size_t i = 3; i < b.rgba.size(); i += 4)
        b.rgba[i] = 255;
    return b;
}

DrawCommand Command(DrawKind kind, platform::Rect rect, platform::Color color) {
    DrawCommand c;
    c.kind = kind;
    c.rect = rect;
    c.color = color;
    return c;
}

int Red(const PixelBuffer& b, int x, int y) {
    return b.Pixel(x, y)[0];
}

TEST(Shapes, RectangleCoversWholePixelsAndBlendsItsFractionalEdges) {
    PixelBuffer b = Black(10, 10);
    FillRect(b, Box{2, 2, 6.5f, 5}, 0, kRed);
    EXPECT_EQ(Red(b, 2, 2), 255);
    EXPECT_EQ(Red(b, 5, 4), 255);
    EXPECT_NEAR(Red(b, 6, 3), 128, 1);  // half of the pixel column 6 is covered
    EXPECT_EQ(Red(b, 7, 3), 0);
    EXPECT_EQ(Red(b, 1, 3), 0);
    EXPECT_EQ(Red(b, 3, 5), 0);  // the bottom edge is exclusive
    EXPECT_EQ(b.Pixel(6, 3)[3], 255);
}

TEST(Shapes, RoundedCornersStayClearAndHalfTransparentColourBlends) {
    PixelBuffer b = Black(40, 40);
    FillRect(b, Box{0, 0, 40, 40}, 16, kRed);
    EXPECT_EQ(Red(b, 0, 0), 0);
    EXPECT_EQ(Red(b, 39, 39), 0);
    EXPECT_EQ(Red(b, 20, 0), 255);
    EXPECT_EQ(Red(b, 20, 20), 255);
    PixelBuffer half = Black(4, 4);
    FillRect(half, Box{0, 0, 4, 4}, 0, Rgba8{255, 0, 0, 128});
    EXPECT_NEAR(Red(half, 1, 1), 128, 1);
}

TEST(Shapes, DiscFillsItsCircleWithSoftEdgesAndClipsAtTheBuffer) {
    PixelBuffer b = Black(41, 41);
    FillEllipse(b, Box{0.5f, 0.5f, 40.5f, 40.5f}, kRed);
    EXPECT_EQ(Red(b, 20, 20), 255);
    EXPECT_EQ(Red(b, 20, 2), 255);
    EXPECT_EQ(Red(b, 1, 1), 0);  // outside the circle, inside its box
    int partial = 0;
    for (int x = 0; x < 41; ++x)
        if (Red(b, x, 6) > 0 && Red(b, x, 6) < 255) ++partial;
    EXPECT_GE(partial, 2);  // anti-aliased on both sides of the row
    PixelBuffer edge = Black(10, 10);
    FillEllipse(edge, Box{-10, -10, 10, 10}, kRed);  // mostly off the buffer
    EXPECT_EQ(Red(edge, 0, 0), 255);
    EXPECT_EQ(Red(edge, 9, 9), 0);
}

TEST(Fonts, AMissingFaceNamesTheFileTheFoldersAndThePackage) {
    auto empty = std::filesystem::temp_directory_path() / "dotlink-no-fonts";
    std::filesystem::create_directories(empty);
    try {
        platform::render::FindFontsIn({empty});
        ADD_FAILURE() << "no font was expected in " << empty;
    } catch (const std::runtime_error& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("DejaVuSans.ttf"), std::string::npos) << message;
        EXPECT_NE(message.find(empty.string()), std::string::npos) << message;
        EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
    }
    std::filesystem::remove_all(empty);
}

class PainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        painter = new platform::render::Painter(platform::render::FindFonts());
    }
    static void TearDownTestSuite() { delete painter; }
    static platform::render::Painter* painter;

    // Columns that hold any text ink (red channel above the background's).
    static std::pair<int, int> InkColumns(const PixelBuffer& b) {
        int first = b.width, last = -1;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                if (b.Pixel(x, y)[0] > 100) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
    static DrawCommand Text(platform::TextAlign align) {
        DrawCommand c;
        c.kind = DrawKind::Text;
        c.rect = {20, 10, 360, 80};
        c.color = {1, 1, 1, 1};
        c.fontPixels = 40;
        c.align = align;
        c.text = "Moves: 12";
        return c;
    }
};
platform::render::Painter* PainterTest::painter = nullptr;

TEST_F(PainterTest, ClearsToTheBackgroundAndPaintsInOrder) {
    PixelBuffer b;
    b.Resize(100, 100);
    DrawCommand under = Command(DrawKind::Rectangle, {0, 0, 50, 100}, {1, 0, 0, 1});
    DrawCommand over = Command(DrawKind::Disc, {0, 0, 100, 100}, {0, 0, 1, 1});
    painter->Paint({under, over}, b);
    platform::render::Rgba8 clear = platform::render::ToRgba8(platform::render::kClearColor);
    // Corners outside the disc: the background, a little lighter at the top.
    EXPECT_NEAR(b.Pixel(99, 99)[2], clear.b, 1);
    EXPECT_GT(b.Pixel(99, 0)[2], clear.b + 8);
    EXPECT_EQ(b.Pixel(50, 50)[2], 255);  // the disc lies over the rectangle
    EXPECT_EQ(b.Pixel(2, 2)[0], 255);    // the rectangle outside the disc
    // Screen y runs up: a rectangle at the bottom of the screen is at the buffer's last rows.
    painter->Paint({Command(DrawKind::Rectangle, {0, 0, 100, 10}, {0, 1, 0, 1})}, b);
    EXPECT_EQ(b.Pixel(50, 95)[1], 255);
    EXPECT_NE(b.Pixel(50, 5)[1], 255);
    // A backdrop covers everything below it, whatever its corners.
    DrawCommand backdrop = Command(DrawKind::Rectangle, {0, 0, 100, 100}, {0.5f, 0, 0, 1});
    backdrop.backdrop = true;
    painter->Paint({Command(DrawKind::Disc, {0, 0, 100, 100}, {0, 0, 1, 1}), backdrop}, b);
    EXPECT_NEAR(b.Pixel(50, 99)[0], 128, 1);
    EXPECT_LT(b.Pixel(50, 50)[2], 20);  // the disc beneath is gone
}

TEST_F(PainterTest, TextIsInkedInsideItsBoxAtItsAlignment) {
    std::pair<int, int> columns[3];
    const platform::TextAlign aligns[3] = {platform::TextAlign::Left, platform::TextAlign::Centre,
                                           platform::TextAlign::Right};
    for (int i = 0; i < 3; ++i) {
        PixelBuffer b;
        b.Resize(400, 100);
        painter->Paint({Text(aligns[i])}, b);
        columns[i] = InkColumns(b);
        ASSERT_LE(columns[i].first, columns[i].second) << "no ink for alignment " << i;
        EXPECT_GE(columns[i].first, 20);
        EXPECT_LE(columns[i].second, 380);
    }
    EXPECT_LT(columns[0].first, 30);
    EXPECT_GT(columns[2].second, 370);
    int centre = (columns[1].first + columns[1].second) / 2;
    EXPECT_NEAR(centre, 200, 4);
}

TEST_F(PainterTest, SoundIconsDifferAndUnknownSpritesPaintThePanelOnly) {
    auto paint = [](const char* sprite) {
        PixelBuffer b;
        b.Resize(140, 130);
        DrawCommand c = Command(DrawKind::Sprite, {0, 0, 140, 130}, {0.2f, 0.2f, 0.3f, 1});
        c.text = sprite;
        painter->Paint({c}, b);
        return b;
    };
    PixelBuffer on = paint("SoundOn"), off = paint("SoundOff"), none = paint("Nothing");
    EXPECT_NE(on.rgba, off.rgba);
    // The speaker's body is white in both; the plain panel has none.
    EXPECT_GT(on.Pixel(45, 65)[0], 200);
    EXPECT_GT(off.Pixel(45, 65)[0], 200);
    EXPECT_LT(none.Pixel(45, 65)[0], 100);
}

}  // namespace

namespace {

// One shape of a layered test: its command, and what painting it alone onto `expected` gives.
struct Layer {
    DrawKind kind;
    platform::Rect rect;
    platform::Color color;
    float radius;
};

// The layers' commands, each layer painted in order onto `expected` by the shape fills (in the
// buffer's own coordinates, y downwards) as the painter's reference.
template <std::size_t N>
std::vector<DrawCommand> PaintLayers(const Layer (&layers)[N], PixelBuffer& expected) {
    const float h = static_cast<float>(expected.height);
    std::vector<DrawCommand> commands;
    for (const Layer& layer : layers) {
        DrawCommand c = Command(layer.kind, layer.rect, layer.color);
        c.cornerRadius = layer.radius;
        commands.push_back(c);
        Box box{layer.rect.x, h - (layer.rect.y + layer.rect.height),
                layer.rect.x + layer.rect.width, h - layer.rect.y};
        Rgba8 color = platform::render::ToRgba8(layer.color);
        if (layer.kind == DrawKind::Disc)
            platform::render::FillEllipse(expected, box, color);
        else
            platform::render::FillRect(expected, box, layer.radius, color);
    }
    return commands;
}

// What lies under an opaque panel is left out where the panel hides it: the pixels must come
// out as painting every command in order over the whole buffer does, at the panel's rounded
// corners, its fractional edges and the band edges it crosses.
TEST_F(PainterTest, APanelOverContentPaintsAsEveryLayerInOrder) {
    const int w = 200, h = 300;
    const Layer layers[] = {
        {DrawKind::Rectangle, {0, 0, 200, 300}, {0.2f, 0.3f, 0.4f, 1}, 0},
        {DrawKind::Rectangle, {10.5f, 20.25f, 170, 250}, {1, 0.5f, 0, 0.3f}, 0},
        {DrawKind::Disc, {40, 60, 130, 130}, {0, 1, 1, 0.6f}, 0},
        {DrawKind::Rectangle, {0, 100, 200, 3.5f}, {1, 1, 1, 1}, 0},
        {DrawKind::Rectangle, {20.3f, 40.7f, 150.4f, 210.6f}, {0.1f, 0.1f, 0.2f, 1}, 30},
        {DrawKind::Disc, {60, 120, 50, 50}, {1, 0, 1, 1}, 0},
    };
    PixelBuffer expected = Black(w, h);
    const std::vector<DrawCommand> commands = PaintLayers(layers, expected);
    PixelBuffer painted = Black(w, h);
    painter->Paint(commands, painted);
    EXPECT_EQ(painted.rgba, expected.rgba);
}

}  // namespace

namespace {

// Square-cornered rectangles over the background are folded into it and written once: the
// pixels must still come out as painting the background and every command in order does, with
// translucent and opaque layers overlapping, fractional edges, rows thinner than a pixel, a
// shape of another kind between them, and painted whole or only inside damaged rectangles.
TEST_F(PainterTest, FlatLayersOverTheBackgroundPaintAsEveryLayerInOrder) {
    const int w = 160, h = 200;
    const Layer layers[] = {
        {DrawKind::Rectangle, {10.4f, 20.7f, 60.2f, 50.9f}, {0, 1, 0, 0.16f}, 0},
        {DrawKind::Rectangle, {70.6f, 20.7f, 60.2f, 50.9f}, {1, 0.6f, 0, 0.16f}, 0},
        {DrawKind::Rectangle, {0, 45.2f, 160, 0.3f}, {0, 1, 1, 1}, 0},
        {DrawKind::Rectangle, {-5, 70.8f, 170, 3.8f}, {0, 1, 1, 1}, 0},
        {DrawKind::Disc, {50.3f, 30.1f, 40, 40}, {1, 0, 1, 0.5f}, 0},
        {DrawKind::Rectangle, {30.5f, 10.5f, 20, 120}, {1, 0, 0, 1}, 0},
        {DrawKind::Rectangle, {20.3f, 110.2f, 100.4f, 60.6f}, {0.2f, 0.2f, 0.3f, 1}, 12},
        {DrawKind::Rectangle, {0, 0, 160, 200}, {0, 0, 0, 0.9f}, 0},
        {DrawKind::Rectangle, {40, 120, 80, 40}, {1, 1, 1, 0.5f}, 0},
    };
    const platform::Color clear = platform::render::kClearColor;
    const float light = platform::render::kBackdropLight;
    PixelBuffer expected = Black(w, h);
    platform::render::FillVerticalGradient(
        expected, {0, 0, w, h},
        platform::render::ToRgba8({clear.r + light, clear.g + light, clear.b + light, 1}),
        platform::render::ToRgba8(clear));
    const std::vector<DrawCommand> commands = PaintLayers(layers, expected);
    PixelBuffer painted = Black(w, h);
    painter->Paint(commands, painted);
    EXPECT_EQ(painted.rgba, expected.rgba);
    PixelBuffer parts = Black(w, h);
    painter->Paint(commands, parts, {{0, 0, 37, 200}, {37, 0, 101, 93}, {101, 0, 160, 200}});
    painter->Paint(commands, parts, {{37, 93, 101, 200}});
    EXPECT_EQ(parts.rgba, expected.rgba);
}

}  // namespace
