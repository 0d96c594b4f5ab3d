// What the level controller reports to the board above it, and when: the board answers each
// report at the moment it comes, so a report raised twice, early or not at all changes play.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "services/pref_keys.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The listeners capture this object's address, so it must stay where it was built; a copy's
// reports would still go to the original.
struct Reports {
    Reports() : host(1), game(host, {}) {
        game.Start();
        // Start-up and the first frame run before the listeners are connected, so whatever they
        // raise is not counted in a test.
        game.RunFrame(kFrame);
        LevelController::Events& events = game.levels.events;
        events.levelStarting.Connect([this] { heard.push_back("starting"); });
        events.levelLoaded.Connect([this] { heard.push_back("loaded"); });
        events.timeUp.Connect([this] { ++timeUps; });
    }
    // The board screen in front, as a level button leaves it.
    void OnBoard() {
        const ObjectController& o = game.objects;
        for (const platform::GameObject* screen : {&o.HomeScene, &o.Level60, &o.Level90})
            screen->SetActive(false);
        o.BoardObject.SetActive(true);
        o.BoardScene.SetActive(true);
    }
    platform::headless::HeadlessHost host;
    game::Game game;
    std::vector<std::string> heard;
    int timeUps = 0;
};

TEST(LevelReports, EveryWayOfLoadingStartsOverThenPlacesTheLevelOnce) {
    const struct {
        const char* load;
        std::function<void(game::Game&)> run;
    } kLoads[] = {
        {"stored level",
         [](game::Game& g) {
             g.levels.SetLevel(7);
             g.levels.LoadLevel();
         }},
        {"endless", [](game::Game& g) { g.levels.PlayEndless(6, 1); }},
        {"daily", [](game::Game& g) { g.levels.PlayDaily(5); }},
        {"timed run",
         [](game::Game& g) {
             // LoadTimeTrack takes no arguments, so the board and time choices are stored as
             // preferences before the call.
             g.Prefs().SetInt(prefkeys::kTimeTrackBoard, 2);
             g.Prefs().SetInt(prefkeys::kTimeTrackTime, 1);
             g.levels.LoadTimeTrack();
         }},
    };
    for (const auto& load : kLoads) {
        // A new game for each way of loading keeps one load's reports out of the next. Comparing
        // the whole list checks the order and that neither report comes twice.
        Reports r;
        r.OnBoard();
        load.run(r.game);
        EXPECT_EQ(r.heard, (std::vector<std::string>{"starting", "loaded"})) << load.load;
    }
}

TEST(LevelReports, AStoredLevelPastTheLastOrABoardChoiceOutOfRangeReportsNothing) {
    Reports r;
    r.OnBoard();
    // Far past the 600 stored levels, so the load must stop before even the starting report.
    r.game.levels.SetLevel(1000000);
    r.game.levels.LoadLevel();
    r.game.Prefs().SetInt(prefkeys::kTimeTrackBoard, 9);
    r.game.levels.LoadTimeTrack();
    EXPECT_EQ(r.heard, std::vector<std::string>{});
}

TEST(LevelReports, TheClockReportsTimeUpOnEveryFrameOnceTheLastSecondHasBegun) {
    Reports r;
    r.game.objects.HomeScene.SetActive(false);
    r.game.objects.TimeTrack.SetActive(true);
    r.game.buttons.SetTimeTrackBoard(1);
    r.game.buttons.SetTimeTrackTime(1);  // 30 seconds
    r.game.buttons.SetPlay();
    int frames = 0;
    // The limit is 31 seconds of frames, 1860, so a clock that never reports ends the loop and
    // fails the assertion below instead of hanging the test.
    while (r.timeUps == 0 && frames < 31 * 60) {
        r.game.RunFrame(kFrame);
        ++frames;
    }
    ASSERT_EQ(r.timeUps, 1);
    // The lower bound is 1680 frames, or 28 seconds, which catches a thirty-second run that ends
    // too soon.
    EXPECT_GT(frames, 28 * 60) << "time was up after " << frames << " frames";
    for (int i = 0; i < 5; ++i)
        r.game.RunFrame(kFrame);
    // The first report plus one for each of the five further frames makes 6. The event is not a
    // single signal, so a listener has to cope with repeats.
    EXPECT_EQ(r.timeUps, 6);
}

}  // namespace
