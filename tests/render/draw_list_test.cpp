/*
 * Checks how a scene becomes a flat list of draw commands: their order, their place in pixels and
 * how they look. Each test sets up objects in a fresh runtime, calls BuildDrawList and reads the
 * commands by index, so the expected index rests on the drawing order: the world first, then the
 * canvas from parent to child. Nothing is drawn to a screen. The list is built anew on each call,
 * so a test can change the scene or the input and compare the lists from before and after. Derived
 * fixtures repeat this on a smaller and a taller screen.
 */
#include "platform/draw/draw_list.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_host.h"

namespace {

using platform::GameObject;
using platform::render::DrawCommand;
using platform::render::DrawKind;

class DrawListTest : public ::testing::Test {
protected:
    // The screen is a parameter so that derived fixtures can change it alone. With a world width
    // of 5.625, the default screen has 1080 / 5.625 = 192 pixels to a world unit.
    explicit DrawListTest(platform::Screen screen = {1080, 1920})
        : runtime(host, prefs, platform::DataFolder("."), screen) {
        runtime.MainCamera().fixedWorldWidth = 5.625f;
    }

    // The size sets width and height while the depth scale stays 0, which does not stop a shape
    // from being drawn.
    GameObject Primitive(platform::PrimitiveShape shape, platform::Vec3 at, float size,
                         platform::Color color) {
        GameObject object = runtime.GetScene().CreatePrimitive(shape);
        object.GetPrimitive().color = color;
        object.SetPosition(at);
        object.SetLocalScale({size, size, 0});
        return object;
    }
    // An empty parent means the canvas root. The image is opaque, so a panel yields one command
    // until a test hides it or clears its colour.
    GameObject Panel(const char* name, GameObject parent, platform::Vec2 size) {
        GameObject object =
            runtime.GetScene().Create(name, parent ? parent : runtime.GetScene().CanvasRoot());
        object.SetSize(size);
        object.AddImage({"", {0.2f, 0.3f, 0.4f, 1}, true});
        return object;
    }

    platform::headless::HeadlessHost host;
    platform::MemoryPreferenceStore prefs;
    platform::Runtime runtime;
};

TEST_F(DrawListTest, WorldFarthestFirstThenCanvasInHierarchyOrder) {
    GameObject panel = Panel("Panel", {}, {200, 100});
    panel.AddText({"Hi", {1, 1, 1, 1}, platform::TextAlign::Left, 40});
    // A dot made before a grid line still lies in front of it (grid z 1, dot z 0).
    GameObject dot = Primitive(platform::PrimitiveShape::Sphere, {0, 0, 0}, 1, {1, 0, 0, 1});
    GameObject grid = Primitive(platform::PrimitiveShape::Cube, {0, 0, 1}, 1, {0, 1, 1, 1});
    (void)dot;
    (void)grid;
    // Four commands: the grid, the dot, the panel's image and the panel's text. An object's image
    // comes before its own text, or the text would be covered.
    auto list = platform::render::BuildDrawList(runtime);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].kind, DrawKind::Rectangle);
    EXPECT_EQ(list[0].color, (platform::Color{0, 1, 1, 1}));
    // Half a pixel longer at each end, so that segments meeting end to end leave no seam.
    EXPECT_NEAR(list[0].rect.width, 193, 0.01);
    // The extra pixel is added along the width alone: 192 + 2 x 0.5 = 193, while the height stays
    // 192.
    EXPECT_NEAR(list[0].rect.height, 192, 0.01);
    EXPECT_EQ(list[1].kind, DrawKind::Disc);
    EXPECT_EQ(list[2].kind, DrawKind::Rectangle);
    EXPECT_EQ(list[3].kind, DrawKind::Text);
    EXPECT_EQ(list[3].text, "Hi");
    EXPECT_EQ(list[3].align, platform::TextAlign::Left);
    // One world unit is 1080 / 5.625 = 192 pixels, centred on the screen.
    EXPECT_NEAR(list[1].rect.width, 192, 0.01);
    EXPECT_NEAR(list[1].rect.Centre().x, 540, 0.01);
    EXPECT_NEAR(list[1].rect.Centre().y, 960, 0.01);
}

TEST_F(DrawListTest, HiddenSubtreesFlatShapesAndClearImagesDrawNothing) {
    GameObject screen = Panel("Screen", {}, {1080, 1920});
    Panel("Child", screen, {100, 100});
    screen.SetActive(false);
    Primitive(platform::PrimitiveShape::Cube, {0, 0, 0}, 0, {1, 1, 1, 1});  // a pending segment
    GameObject clear = Panel("Clear", {}, {100, 100});
    clear.GetImage().color.a = 0;
    // Three reasons to draw nothing at once: an inactive parent hides its child too, a cube of
    // size 0 has no area, and a clear image has alpha 0.
    EXPECT_TRUE(platform::render::BuildDrawList(runtime).empty());
    screen.SetActive(true);
    // The screen and its child return; the flat cube and the clear panel still add nothing.
    EXPECT_EQ(platform::render::BuildDrawList(runtime).size(), 2u);
}

TEST_F(DrawListTest, PanelsAreRoundedExceptWholeScreensAndSpritesKeepTheirName) {
    Panel("Screen", {}, {1080, 1920});
    Panel("Line", {}, {12, 700});
    GameObject sound = Panel("Sound", {}, {140, 130});
    sound.GetImage().sprite = "SoundOff";
    auto list = platform::render::BuildDrawList(runtime);
    ASSERT_EQ(list.size(), 3u);
    // A panel that fills the screen has no rounding, which would show gaps in the corners.
    EXPECT_EQ(list[0].cornerRadius, 0);
    EXPECT_FLOAT_EQ(list[1].cornerRadius, 6);  // half the short side: a capsule
    EXPECT_EQ(list[2].kind, DrawKind::Sprite);
    EXPECT_EQ(list[2].text, "SoundOff");
    EXPECT_GT(list[2].cornerRadius, 0);
}

TEST_F(DrawListTest, AHeldPointerDarkensTheButtonUnderItAndScreensAreBackdrops) {
    GameObject screen = Panel("Screen", {}, {1080, 1920});
    GameObject button = Panel("Button", screen, {200, 100});
    button.AddButton({});
    runtime.Input().position = {540, 960};
    // Taken with the pointer already over the button but not held, so the one difference from the
    // next list is the hold.
    auto resting = platform::render::BuildDrawList(runtime);
    runtime.Input().held = true;
    auto held = platform::render::BuildDrawList(runtime);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_TRUE(held[0].backdrop);
    EXPECT_FALSE(held[1].backdrop);
    EXPECT_EQ(held[0].color, resting[0].color);  // not a button
    EXPECT_LT(held[1].color.b, resting[1].color.b);
    EXPECT_EQ(held[1].color.a, resting[1].color.a);
    // This point is still on the screen panel but outside the 200 x 100 button, so the button must
    // return to its resting colour.
    runtime.Input().position = {10, 10};  // held elsewhere
    EXPECT_EQ(platform::render::BuildDrawList(runtime)[1].color, resting[1].color);
}

TEST_F(DrawListTest, BoardLabelsAreBoldShadowedAndSizedInWorldUnits) {
    GameObject label = runtime.GetScene().Create("Label");
    label.AddText({"3", {1, 1, 1, 1}, platform::TextAlign::Centre, 48});
    label.SetLocalScale({0.15f, 0.15f, 0});
    label.SetPosition({1, 0, 0});
    auto list = platform::render::BuildDrawList(runtime);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, DrawKind::Text);
    EXPECT_TRUE(list[0].bold);
    EXPECT_TRUE(list[0].shadow);
    // 48 x 0.15 / 20 = 0.36 world units, at 192 pixels a unit.
    EXPECT_NEAR(list[0].fontPixels, 69.12, 0.01);
    // One world unit to the right is 192 pixels from the middle of the screen, so the label is
    // centred at x 732.
    EXPECT_NEAR(list[0].rect.Centre().x, 540 + 192, 0.01);
}

// Dark ink sits on light dots and bright buttons, where a dark shadow would only smudge it.
TEST_F(DrawListTest, DarkLabelsGoWithoutTheShadow) {
    GameObject label = runtime.GetScene().Create("Label");
    label.AddText({"4", {0.08f, 0.09f, 0.12f, 1}, platform::TextAlign::Centre, 48});
    GameObject button = Panel("Button", {}, {200, 100});
    button.AddText({"Home", {0, 0, 0, 1}, platform::TextAlign::Centre, 64});
    auto list = platform::render::BuildDrawList(runtime);
    // The world label is 0, the button's image 1 and the button's text 2. Both texts are dark, so
    // both go without the shadow.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list[0].shadow);
    EXPECT_EQ(list[2].text, "Home");
    EXPECT_TRUE(list[2].bold);
    EXPECT_FALSE(list[2].shadow);
}

TEST_F(DrawListTest, ADisabledButtonAndTheLabelsOnItAreDrawnFaint) {
    GameObject button = Panel("Button", {}, {200, 100});
    button.AddButton({});
    button.AddText({"<", {1, 1, 1, 1}, platform::TextAlign::Centre, 64});
    // A child with no button of its own, so its faintness has to come from the button above it.
    GameObject caption = runtime.GetScene().Create("Caption", button);
    caption.SetSize({200, 50});
    caption.AddText({"123", {1, 1, 1, 1}, platform::TextAlign::Centre, 36});
    auto enabled = platform::render::BuildDrawList(runtime);
    button.GetButton().enabled = false;
    auto disabled = platform::render::BuildDrawList(runtime);
    ASSERT_EQ(enabled.size(), 3u);
    ASSERT_EQ(disabled.size(), 3u);
    // Image, label and caption all start at alpha 1. Disabled, each must land between 0.2 and 0.5:
    // clearly faint, yet still readable.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(enabled[i].color.a, 1) << i;
        EXPECT_LT(disabled[i].color.a, 0.5f) << i;
        EXPECT_GT(disabled[i].color.a, 0.2f) << i;
    }
}

// Half the reference layout of 1080 x 1920 in both directions, so canvas sizes should come out
// halved.
class SmallScreenDrawListTest : public DrawListTest {
protected:
    SmallScreenDrawListTest() : DrawListTest({540, 960}) {}
};

TEST_F(SmallScreenDrawListTest, CanvasTextScalesWithTheScreen) {
    GameObject label = Panel("Label", {}, {400, 100});
    label.AddText({"Level 1", {1, 1, 1, 1}, platform::TextAlign::Centre, 64});
    auto list = platform::render::BuildDrawList(runtime);
    ASSERT_EQ(list.size(), 2u);
    // 64 x 540 / 1080 = 32, and by the same factor the 400 wide label becomes 200.
    EXPECT_FLOAT_EQ(list[1].fontPixels, 32);
    EXPECT_TRUE(list[1].bold);
    EXPECT_TRUE(list[1].shadow);  // a caption on its own panel
    EXPECT_FLOAT_EQ(list[1].rect.width, 200);
}

// A tall phone: the reference layout fills its width, with margins above and below.
class TallScreenDrawListTest : public DrawListTest {
protected:
    TallScreenDrawListTest() : DrawListTest({1080, 2400}) {}
};

TEST_F(TallScreenDrawListTest, AScreenInViewReachesTheEdgesAndGivesTheBackground) {
    using platform::render::ScreenBackground;
    // With no commands there is no screen to take a colour from, so the clear colour is the
    // answer.
    EXPECT_EQ(ScreenBackground(platform::render::BuildDrawList(runtime), {1080, 2400}),
              platform::render::kClearColor);
    GameObject screen = Panel("Screen", {}, {1080, 1920});
    auto list = platform::render::BuildDrawList(runtime);
    ASSERT_EQ(list.size(), 1u);
    // The layout's 1920 would leave (2400 - 1920) / 2 = 240 pixels bare above and below, so a
    // panel that covers the layout is stretched over both margins.
    EXPECT_FLOAT_EQ(list[0].rect.y, 0);
    EXPECT_FLOAT_EQ(list[0].rect.height, 2400);
    EXPECT_EQ(ScreenBackground(list, {1080, 2400}), (platform::Color{0.2f, 0.3f, 0.4f, 1}));
    // A veil over it darkens the background; a small panel does not change it.
    GameObject veil = Panel("Veil", {}, {1080, 1920});
    veil.GetImage().color = {0, 0, 0, 0.5f};
    Panel("Card", {}, {500, 500});
    platform::Color dimmed =
        ScreenBackground(platform::render::BuildDrawList(runtime), {1080, 2400});
    // Half-clear black halves what lies under it: red 0.2 becomes 0.1 and blue 0.4 becomes 0.2.
    // The card, drawn last, leaves no trace.
    EXPECT_NEAR(dimmed.r, 0.1f, 1e-5);
    EXPECT_NEAR(dimmed.b, 0.2f, 1e-5);
    // The lit top of the backdrop is dimmed by the veil as well.
    platform::Color top =
        ScreenBackground(platform::render::BuildDrawList(runtime), {1080, 2400}, 0.1f);
    // The light is added before the veil dims it: (0.2 + 0.1) x 0.5 = 0.15. Added afterwards, it
    // would give 0.2.
    EXPECT_NEAR(top.r, 0.15f, 1e-5);
    // Parked off screen, a screen keeps its own size.
    screen.SetLocalPosition({1080, 0, 0});
    // The veil is still in view and would count towards the background, so it is hidden to leave
    // the parked screen as the one large panel.
    veil.SetActive(false);
    list = platform::render::BuildDrawList(runtime);
    // A parked screen stays in the list, but it is neither stretched nor used for the background.
    EXPECT_FLOAT_EQ(list[0].rect.height, 1920);
    EXPECT_EQ(ScreenBackground(list, {1080, 2400}), platform::render::kClearColor);
}

}  // namespace
