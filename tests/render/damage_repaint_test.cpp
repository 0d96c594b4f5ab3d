// Painting only the damaged rectangles of a frame gives the very pixels a whole repaint of the
// same draw list gives, over a seeded random session of real frames: taps on whatever buttons
// are shown (menus, slides between pages, dialogs), strokes across the board, and pauses. The
// list built again only where the game changed the scene, as the hosts build it, is the list
// built whole each frame: no controller changes what is drawn past the scene's change stamps.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/draw/damage.h"
#include "platform/headless/headless_host.h"
#include "platform/render/painter.h"
#include "scene/game.h"

namespace {

using platform::GameObject;
using platform::Screen;
using platform::render::DamageTracker;
using platform::render::DrawCommand;
using platform::render::Painter;
using platform::render::PixelBuffer;
using platform::render::PixelRect;

// A player making random choices, and both painters watching every frame.
class Session {
public:
    Session(Screen screen, unsigned seed)
        : screen_(screen),
          game_(host_, {screen, {}}),
          random_(seed),
          painter_(Fonts()),
          fullPainter_(Fonts()) {
        game_.Start();
        // The damaged frames by several threads when they are large (the first frame, screen
        // changes), the whole ones by one: the bands must come out alike whoever paints them.
        painter_.SetThreads(3);
        shown_.Resize(screen.width, screen.height);
        full_.Resize(screen.width, screen.height);
    }

    // Runs `steps` random actions; fails at the first frame whose damaged repaint differs.
    void Play(int steps) {
        for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
            switch (Pick(4)) {
                case 0:
                case 1:
                    TapSomeButton();
                    break;
                case 2:
                    Stroke();
                    break;
                default:
                    Frames(1 + Pick(30));
                    break;
            }
        }
    }

    long long paintedPixels = 0, framesChecked = 0, framesUnchanged = 0;

private:
    static platform::render::FontFiles Fonts() { return platform::render::FindFonts(); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void Frames(int n) {
        for (int i = 0; i < n && !::testing::Test::HasFailure(); ++i) {
            game_.RunFrame(1.0f / 60);
            auto& input = game_.Runtime().Input();
            input.pressedThisFrame = input.releasedThisFrame = false;
            Check();
        }
    }

    void Check() {
        platform::render::BuildDrawList(game_.Runtime(), commands_);
        ASSERT_EQ(builder_.Build(game_.Runtime()), commands_)
            << "frame " << framesChecked << ": the list built again differs from a whole one";
        const std::vector<PixelRect>& damage = tracker_.Update(commands_, screen_);
        if (damage.empty()) ++framesUnchanged;
        for (const PixelRect& r : damage)
            paintedPixels += r.Area();
        painter_.Paint(commands_, shown_, damage);
        fullPainter_.Paint(commands_, full_);
        ++framesChecked;
        if (shown_.rgba == full_.rgba) return;
        for (int y = 0; y < full_.height; ++y)
            for (int x = 0; x < full_.width; ++x)
                for (int c = 0; c < 4; ++c)
                    if (shown_.Pixel(x, y)[c] != full_.Pixel(x, y)[c])
                        FAIL() << "frame " << framesChecked << " on " << screen_.width << " x "
                               << screen_.height << ": pixel (" << x << ", " << y << ") channel "
                               << c << " is " << int(shown_.Pixel(x, y)[c])
                               << " after painting the damage, " << int(full_.Pixel(x, y)[c])
                               << " painted whole";
    }

    void Press(platform::Vec2 at) {
        auto& input = game_.Runtime().Input();
        input.position = at;
        input.pressedThisFrame = input.held = true;
        Frames(1);
    }
    void MoveTo(platform::Vec2 at) {
        game_.Runtime().Input().position = at;
        Frames(1);
    }
    void Release() {
        auto& input = game_.Runtime().Input();
        input.releasedThisFrame = true;
        input.held = false;
        Frames(1);
    }

    void TapSomeButton() {
        std::vector<GameObject> buttons;
        platform::Scene& scene = game_.Runtime().GetScene();
        scene.Visit(scene.CanvasRoot(), [&](GameObject o) {
            if (o.HasButton() && o.ActiveInHierarchy()) buttons.push_back(o);
        });
        if (buttons.empty()) return Frames(5);
        GameObject button =
            buttons[static_cast<std::size_t>(Pick(static_cast<int>(buttons.size())))];
        platform::Vec2 at = game_.Runtime().ScreenRectOf(button).Centre();
        Press(at);
        Frames(Pick(3));  // held a moment: the pressed shade shows
        Release();
        Frames(Pick(20));  // the slide or dialog it starts, part of the way
    }

    // A press on a random box and a walk through neighbouring boxes, a few frames in each.
    void Stroke() {
        int rows = game_.board.TotalRow;
        if (rows <= 0 || !game_.objects.BoardScene.ActiveInHierarchy()) return Frames(3);
        int row = Pick(rows), column = Pick(rows);
        auto at = [&] {
            platform::Vec2 world = game_.board.GetPosition(row * rows + column + 1);
            platform::Vec3 p =
                game_.Runtime().MainCamera().WorldToScreenPoint({world.x, world.y, 0});
            return platform::Vec2{p.x, p.y};
        };
        Press(at());
        for (int moves = Pick(12); moves > 0; --moves) {
            int direction = Pick(4);
            row = std::clamp(row + (direction == 0) - (direction == 1), 0, rows - 1);
            column = std::clamp(column + (direction == 2) - (direction == 3), 0, rows - 1);
            platform::Vec2 p = at();
            for (int f = 1 + Pick(3); f > 0; --f)
                MoveTo(
                    {p.x + static_cast<float>(Pick(9) - 4), p.y + static_cast<float>(Pick(9) - 4)});
        }
        Release();
    }

    Screen screen_;
    platform::headless::HeadlessHost host_{1};
    game::Game game_;
    std::mt19937 random_;
    Painter painter_, fullPainter_;
    DamageTracker tracker_;
    platform::render::DrawListBuilder builder_;
    std::vector<DrawCommand> commands_;
    PixelBuffer shown_, full_;
};

TEST(DamageRepaintTest, DamagedFramesMatchWholeRepaintsOnSeveralScreens) {
    struct Case {
        Screen screen;
        unsigned seed;
    };
    // A phone's ratio, an odd size whose layout lands on fractions of pixels, and a tall one.
    const Case cases[] = {{{360, 640}, 11}, {{411, 923}, 12}, {{540, 1170}, 13}};
    for (const Case& c : cases) {
        Session session(c.screen, c.seed);
        session.Play(120);
        // The session really moved: most frames changed something, yet far less than the screen.
        long long screenPixels = 1LL * c.screen.width * c.screen.height;
        EXPECT_GT(session.framesChecked, 300);
        EXPECT_LT(session.paintedPixels, session.framesChecked * screenPixels / 2);
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
