// Every text on every screen against what is painted behind it: a player reads each one on a
// phone and on a large screen alike.

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/solver/solver.h"
#include "levels/table/packs.h"
#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "scene/object_lookup.h"
#include "services/marks.h"
#include "services/pref_keys.h"
#include "tests/game/text_contrast.h"

namespace {

using platform::GameObject;

constexpr float kDt = 1.0f / 60;
// Longer than any slide, page turn or timed run the tour waits for.
constexpr float kPatience = 40;

struct Finding {
    std::string screen;
    contrast::JudgedText text;
};

std::string Describe(const Finding& f) {
    char line[256];
    std::snprintf(
        line, sizeof line, "%s: \"%s\" %.2f : 1 (needs %.1f), ink %.3f %.3f %.3f on %.3f %.3f %.3f",
        f.screen.c_str(), f.text.text.c_str(), f.text.ratio, f.text.needed, f.text.ink.r,
        f.text.ink.g, f.text.ink.b, f.text.background.r, f.text.background.g, f.text.background.b);
    return line;
}

// The game played as a player does, looking at every text of each screen it reaches.
class Tour {
public:
    explicit Tour(platform::Screen screen) : screen_(screen), host_(1), game_(host_, {screen, {}}) {
        game_.Start();
        Frame();
    }

    game::Game& Game() { return game_; }
    const std::vector<Finding>& Findings() const { return findings_; }

    void Frame() {
        game_.RunFrame(kDt);
        platform::InputState& input = game_.Runtime().Input();
        input.pressedThisFrame = input.releasedThisFrame = false;
    }
    void Seconds(float s) {
        for (float t = 0; t < s; t += kDt)
            Frame();
    }
    template <class Done>
    bool WaitFor(Done done) {
        for (float t = 0; t < kPatience && !done(); t += kDt)
            Frame();
        return done();
    }

    GameObject Named(const std::string& name) {
        std::string error;
        GameObject found =
            scene::FindNamedObject(game_.objects, game_.Runtime().GetScene(), name, error);
        EXPECT_TRUE(found) << error;
        return found;
    }
    void Press(platform::Vec2 at) {
        platform::InputState& input = game_.Runtime().Input();
        input.position = at;
        input.pressedThisFrame = input.held = true;
        Frame();
    }
    void Move(platform::Vec2 at) {
        game_.Runtime().Input().position = at;
        Frame();
    }
    void Release(platform::Vec2 at) {
        platform::InputState& input = game_.Runtime().Input();
        input.position = at;
        input.held = false;
        input.releasedThisFrame = true;
        Frame();
    }
    void Tap(const std::string& name) {
        GameObject object = Named(name);
        if (!object) return;
        platform::Vec2 at = game_.Runtime().ScreenRectOf(object).Centre();
        Press(at);
        Release(at);
    }

    // One drag per pair along the solver's paths.
    bool SolveBoard() {
        const auto& dots = game_.levels.GetDotPosition();
        levels::solver::Puzzle puzzle{game_.levels.GetTotalRow(), {}};
        for (const auto& pair : dots)
            puzzle.pairs.push_back({pair[0], pair[1]});
        auto solution = levels::solver::FindSolution(puzzle);
        if (!solution) return false;
        for (const auto& path : *solution) {
            Press(BoxCentre(path.front()));
            for (std::size_t i = 1; i < path.size(); ++i)
                Move(BoxCentre(path[i]));
            Release(BoxCentre(path.back()));
        }
        return true;
    }

    void Look(const std::string& screen) {
        for (contrast::JudgedText& text :
             contrast::JudgeTexts(platform::render::BuildDrawList(game_.Runtime()), screen_))
            findings_.push_back({screen, std::move(text)});
    }

private:
    platform::Vec2 BoxCentre(int box) {
        return scene::BoxCentreOnScreen(game_.board, game_.Runtime(), box)
            .value_or(platform::Vec2{});
    }

    platform::Screen screen_;
    platform::headless::HeadlessHost host_;
    game::Game game_;
    std::vector<Finding> findings_;
};

bool Shown(const GameObject& object) {
    return object && object.ActiveInHierarchy();
}

// Both marks and unmarked levels on every page: levels 1, 4, 7, ... best, 2, 5, 8, ... with
// more moves, the rest unsolved.
void MarkLevels(game::Game& game) {
    for (int pack = 1; pack <= static_cast<int>(levels::kPacks.size()); ++pack)
        for (int level = 1; level <= levels::kPacks[pack - 1].size; ++level) {
            const int marks[] = {0, marks::kBest, marks::kMoreMoves};
            game.Prefs().SetInt(prefkeys::LevelMark(pack, level), marks[level % 3]);
        }
}

// A level screen's pages, each with the parameter of its slide.
struct Page {
    GameObject ObjectController::*page;
    const char* parameter;
};
constexpr Page kPages60[] = {{&ObjectController::CurrentLevelNo, "Curr"},
                             {&ObjectController::NextLevelNo, "Next"}};
constexpr Page kPages90[] = {{&ObjectController::PrevLevelNo1, "Prev"},
                             {&ObjectController::CurrentLevelNo1, "Curr"},
                             {&ObjectController::NextLevelNo1, "Next"}};

void TourLevelPages(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    for (int pack = 1; pack <= static_cast<int>(levels::kPacks.size()); ++pack) {
        const bool sixty = levels::kPacks[pack - 1].size == 60;
        const std::string screen = sixty ? "Level60" : "Level90";
        const std::vector<Page> pages =
            sixty ? std::vector<Page>(std::begin(kPages60), std::end(kPages60))
                  : std::vector<Page>(std::begin(kPages90), std::end(kPages90));
        GameObject next = sixty ? r.NextButtonHome60 : r.NextButtonHome90;
        tour.Tap("HomeScene/" + std::string(levels::kPacks[pack - 1].name));
        ASSERT_TRUE(Shown(sixty ? r.Level60 : r.Level90)) << "pack " << pack;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const GameObject& page = r.*pages[i].page;
            // The page has slid in, the one before it has gone, and the next-page button (which
            // can come back before the slide ends) is back with the page at rest.
            ASSERT_TRUE(tour.WaitFor([&] {
                return Shown(page) && page.GetAnimator().GetInteger(pages[i].parameter) == 0 &&
                       (i == 0 || !Shown(r.*pages[i - 1].page)) &&
                       (i + 1 == pages.size() || next.GetButton().enabled);
            })) << "pack "
                << pack << " page " << i + 1;
            const std::string caption =
                "Page " + std::to_string(i + 1) + " of " + std::to_string(pages.size());
            ASSERT_EQ(tour.Named(screen + "/Page").Text().text, caption) << "pack " << pack;
            tour.Look("pack " + std::to_string(pack) + " " + caption);
            if (i + 1 < pages.size()) tour.Tap(next.Name());
        }
        tour.Tap(screen + "/Home");
        ASSERT_TRUE(Shown(r.HomeScene));
    }
}

void TourBoardAndResult(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    tour.Game().Prefs().SetInt(prefkeys::kColorLabel, 1);
    tour.Tap("HomeScene/Easy");
    tour.Tap("CurrentLevelNo/Button1");
    ASSERT_TRUE(tour.WaitFor([&] {
        return Shown(r.BoardObject) && r.BoardObject.GetAnimator().GetInteger("Level") == 0;
    }));
    tour.Look("board in play, numbered dots");
    // A fresh game: the first level's guide comes a second later, its caption over the board.
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(tour.Named("Guide/Caption")); }));
    tour.Seconds(0.8f);
    tour.Look("first-time guide");
    ASSERT_TRUE(tour.SolveBoard());
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(r.WellPlayed); }));
    tour.Seconds(1);
    tour.Look("result dialog");
    tour.Tap("WellPlayed/Home");
    ASSERT_TRUE(Shown(r.HomeScene));
}

// The prompt opens when a slide ends on level 9 of the first pack while it was never answered.
void TourRatingPrompt(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    tour.Game().Prefs().SetInt(prefkeys::kRateUs, 0);
    tour.Tap("HomeScene/Easy");
    tour.Tap("CurrentLevelNo/Button8");
    ASSERT_TRUE(tour.WaitFor([&] { return r.BoardObject.GetAnimator().GetInteger("Level") == 0; }));
    tour.Tap("NextButtonBoard");
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(r.RateUsPopUp); }));
    tour.Seconds(1);
    tour.Look("rating prompt");
    tour.Tap("RateUsPopUp/Close");
    tour.Tap("BoardScene/Home");
    ASSERT_TRUE(Shown(r.HomeScene));
}

void TourTimedRun(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    tour.Tap("HomeScene/Time Track");
    ASSERT_TRUE(Shown(r.TimeTrack));
    tour.Tap("thirtyS");
    tour.Seconds(1);
    tour.Look("timed setup");
    tour.Tap("TimeTrack/Start");
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(r.BoardScene); }));
    tour.Seconds(1);
    tour.Look("timed board");
    tour.Tap("PlayPause");
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(r.WellPlayed); }));
    tour.Seconds(1);
    tour.Look("pause dialog");
    tour.Tap("WellPlayed/Resume");
    ASSERT_TRUE(tour.WaitFor([&] { return !Shown(r.WellPlayed); }));
    // One solve beats the stored best of none, so the time-up dialog says "New best!".
    ASSERT_TRUE(tour.SolveBoard());
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(r.WellPlayed); }));
    tour.Seconds(1);
    ASSERT_TRUE(Shown(tour.Named("WellPlayed/New best")));
    tour.Look("time-up dialog with a new best");
    tour.Tap("WellPlayed/Home");
    ASSERT_TRUE(Shown(r.HomeScene));
}

void TourGenerated(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    tour.Tap("HomeScene/Endless");
    ASSERT_TRUE(Shown(r.Endless));
    tour.Seconds(1);
    tour.Look("endless");
    tour.Tap("Endless/Home");
    tour.Tap("HomeScene/Daily");
    ASSERT_TRUE(Shown(r.Daily));
    tour.Seconds(1);
    tour.Look("daily");
    tour.Tap("Daily/5x5");
    ASSERT_TRUE(tour.WaitFor([&] {
        return Shown(r.BoardObject) && r.BoardObject.GetAnimator().GetInteger("Level") == 0;
    }));
    ASSERT_TRUE(tour.SolveBoard());
    ASSERT_TRUE(tour.WaitFor([&] { return Shown(r.WellPlayed); }));
    tour.Seconds(1);
    ASSERT_TRUE(Shown(tour.Named("WellPlayed/Share")));
    tour.Look("daily result dialog");
    tour.Tap("WellPlayed/Home");
    ASSERT_TRUE(Shown(r.HomeScene));
}

void TourStats(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    tour.Tap("HomeScene/Stats");
    ASSERT_TRUE(Shown(r.Stats));
    tour.Seconds(1);
    tour.Look("statistics");
    tour.Tap("Stats/Home");
    ASSERT_TRUE(Shown(r.HomeScene));
}

// Every switch off as a fresh game has them (sound on), then every one flipped.
void TourSettings(Tour& tour) {
    ObjectController& r = tour.Game().objects;
    tour.Tap("HomeScene/Settings");
    ASSERT_TRUE(Shown(r.Settings));
    tour.Seconds(1);
    tour.Look("settings as a fresh game has them");
    for (const char* name : {"Sound", "Palette", "Numbers", "Motion", "Vibrate", "Swipes"})
        tour.Tap(std::string("Settings/") + name);
    tour.Look("settings, every switch flipped");
    tour.Tap("Settings/Home");
    ASSERT_TRUE(Shown(r.HomeScene));
}

class ScreensContrast : public ::testing::TestWithParam<platform::Screen> {};

TEST_P(ScreensContrast, EveryTextReadsAgainstWhatIsBehindIt) {
    const platform::Screen screen = GetParam();
    Tour tour(screen);
    tour.Seconds(1);
    tour.Look("home");
    MarkLevels(tour.Game());
    ASSERT_NO_FATAL_FAILURE(TourLevelPages(tour));
    tour.Look("home with progress");
    ASSERT_NO_FATAL_FAILURE(TourBoardAndResult(tour));
    ASSERT_NO_FATAL_FAILURE(TourRatingPrompt(tour));
    ASSERT_NO_FATAL_FAILURE(TourTimedRun(tour));
    ASSERT_NO_FATAL_FAILURE(TourGenerated(tour));
    ASSERT_NO_FATAL_FAILURE(TourStats(tour));
    ASSERT_NO_FATAL_FAILURE(TourSettings(tour));

    const std::vector<Finding>& findings = tour.Findings();
    ASSERT_FALSE(findings.empty());
    const Finding* lowest = &findings.front();
    std::ostringstream failures;
    for (const Finding& f : findings) {
        if (f.text.ratio < lowest->text.ratio) lowest = &f;
        if (f.text.ratio < f.text.needed) failures << "\n  " << Describe(f);
    }
    const std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    std::cout << where << " lowest contrast " << Describe(*lowest) << "\n";
    RecordProperty("lowest_contrast_" + where, Describe(*lowest));
    EXPECT_TRUE(failures.str().empty())
        << "texts below their contrast at " << where << ":" << failures.str();
}

INSTANTIATE_TEST_SUITE_P(PhoneAndLargeScreen, ScreensContrast,
                         ::testing::Values(platform::Screen{390, 844},
                                           platform::Screen{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
