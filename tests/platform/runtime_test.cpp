/*
 * Drives the runtime by hand, one RunFrame at a time with chosen time steps, and checks the order
 * and number of things that happen. The fake host, the preference store and a test controller
 * append to one shared log, so a test can compare the steps of a frame as a list of words. Pointer
 * tests set the input fields before each frame, and animation tests let animator events call
 * operations registered on the controller by name. The fixture connects the log and starts the
 * runtime before each test body.
 */
#include "platform/core/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Host that draws and opens nothing. Its log pointer is null until the fixture sets it, which must
// happen before the first frame renders.
class RecordingHost : public HostServices {
public:
    void PlayClip(const AudioClip& clip) override { played.push_back(clip.name); }
    void Share(const ShareRequest&) override {}
    void OpenLink(const std::string&) override {}
    void Quit() override {}
    void Render(const Runtime&) override { log->push_back("render"); }
    std::vector<std::string>* log = nullptr;
    std::vector<std::string> played;
};

// Memory store that marks in the log when the runtime ends a frame, which is when a file store
// would write.
class CountingPrefs : public MemoryPreferenceStore {
public:
    void EndOfFrame() override { log->push_back("prefs"); }
    std::vector<std::string>* log = nullptr;
};

// Controller whose name, Probe, is how animator events find it. Ping leaves a trace in the log,
// Fail stands for an operation that meets a missing object, and the using lines open the base
// class's calls to the tests.
class Probe : public Controller {
public:
    explicit Probe(std::vector<std::string>& log) : Controller("Probe"), log_(log) {
        RegisterOperation("Ping", [this] { log_.push_back("ping"); });
        RegisterOperation("Fail", [] { throw MissingObjectError("gone"); });
    }
    void Start() override { log_.push_back("start"); }
    void Update() override { log_.push_back("update"); }
    using Controller::Invoke;
    using Controller::RegisterOperation;
    using Controller::StartCoroutine;

private:
    // Refers to the fixture's log, which must therefore be constructed first.
    std::vector<std::string>& log_;
};

struct Fixture : ::testing::Test {
    // Members are built in the order they are declared below, not as listed here: host and
    // preferences before the runtime that takes them, and the log before the probe.
    Fixture() : runtime(host, prefs, DataFolder("."), Screen{1080, 1920}), probe(log) {
        host.log = &log;
        prefs.log = &log;
        runtime.AddController(probe);
        runtime.Start();
        // Drops what starting up logged, so each test sees only its own frames.
        log.clear();
    }
    RecordingHost host;
    CountingPrefs prefs;
    Runtime runtime;
    std::vector<std::string> log;
    Probe probe;
};

TEST_F(Fixture, FrameRunsStepsInTheWrittenOrder) {
    probe.Invoke("Ping", 0);
    GameObject doomed = runtime.GetScene().Create("Doomed");
    Destroy(doomed);
    // The log is passed as a parameter instead of captured. The closure is a temporary that is
    // gone when the task resumes, while parameters are kept in the coroutine's own frame.
    runtime.StartTask([](std::vector<std::string>& log) -> Task {
        co_await WaitForEndOfFrame{};
        log.push_back("end-of-frame task");
    }(log));
    runtime.RunFrame(0.1f);
    // A call with zero delay runs after the controllers update but before drawing. The
    // end-of-frame task comes after drawing, and preferences come last so that they include
    // changes made by both.
    EXPECT_EQ(log,
              (std::vector<std::string>{"update", "ping", "render", "end-of-frame task", "prefs"}));
    EXPECT_FALSE(doomed.IsPresent());
}

TEST_F(Fixture, DelayedCallsRunOnceWhenDueAndMissingObjectsOnlyStopTheirOperation) {
    probe.Invoke("Ping", 0.5f);
    // Due before Ping and throws. The frames must go on, and the later Ping must still run.
    probe.Invoke("Fail", 0.2f);
    for (int frame = 0; frame < 30; ++frame)
        runtime.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ping"), 1);
    EXPECT_EQ(log.back(), "prefs");
    // 0.5 s at 60 frames per second is frame 30, not 31.
    auto ping = std::find(log.begin(), log.end(), "ping");
    // 29 renders before the ping put it in frame 30, ahead of that frame's own render. Thirty
    // float steps of 1/60 need not add up to exactly 0.5, so the frame is checked explicitly.
    EXPECT_EQ(std::count(log.begin(), ping, "render"), 29);
}

TEST_F(Fixture, TasksRunAtOnceThenResumeAfterTheirWait) {
    std::vector<std::string> steps;
    runtime.StartTask([](std::vector<std::string>& steps) -> Task {
        steps.push_back("first");
        co_await WaitForSeconds{0.05f};
        steps.push_back("after wait");
    }(steps));
    // No frame has run yet: the part before the first wait runs inside StartTask.
    EXPECT_EQ(steps, std::vector<std::string>{"first"});
    runtime.RunFrame(0.02f);
    // 0.04 s have passed, still short of 0.05; the third frame brings it to 0.06 and resumes the
    // task.
    runtime.RunFrame(0.02f);
    EXPECT_EQ(steps.size(), 1u);
    runtime.RunFrame(0.02f);
    EXPECT_EQ(steps.back(), "after wait");
}

TEST_F(Fixture, ClickFiresOnReleaseOverTheSamePressedEnabledButton) {
    Scene& scene = runtime.GetScene();
    int clicks = 0, covered = 0;
    GameObject button = scene.Create("Button", scene.CanvasRoot());
    button.SetSize({200, 100});
    button.AddImage();
    button.AddButton({true, [&] { ++clicks; }});
    // A click takes two frames, one with the pointer pressed and one with it released, possibly at
    // another point. The point (540, 960) is the middle of the 1080 by 1920 screen.
    auto click = [&](Vec2 down, Vec2 up) {
        runtime.Input().position = down;
        runtime.Input().pressedThisFrame = runtime.Input().held = true;
        runtime.RunFrame(0.016f);
        runtime.Input().position = up;
        runtime.Input().held = false;
        runtime.Input().releasedThisFrame = true;
        runtime.RunFrame(0.016f);
    };
    click({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 1);
    click({540, 960}, {900, 1800});  // released elsewhere
    EXPECT_EQ(clicks, 1);
    button.GetButton().enabled = false;
    click({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 1);
    button.GetButton().enabled = true;
    // A panel drawn over the button takes the click.
    GameObject dialog = scene.Create("Dialog", scene.CanvasRoot());
    dialog.SetSize({1080, 1920});
    // The image alone makes the panel block the pointer; it has no button of its own.
    dialog.AddImage();
    click({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 1);
    GameObject close = scene.Create("Close", dialog);
    close.SetSize({100, 100});
    // This button has no image, yet it takes the click because it lies in front of the panel.
    close.AddButton({true, [&] { ++covered; }});
    click({540, 960}, {540, 960});
    EXPECT_EQ(covered, 1);
    // Hiding the dialog hides its child button too, so the first button is reachable again.
    dialog.SetActive(false);
    click({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Fixture, AClickHandlerMayRebindAndRenameItsOwnButton) {
    Scene& scene = runtime.GetScene();
    GameObject button = scene.Create("Button", scene.CanvasRoot());
    button.SetSize({200, 100});
    int first = 0, second = 0;
    std::string captured = "keeps the closure alive while it runs";
    button.AddButton({true, [&, captured] {
                          // Replaces the function that is running now. The captured string is read
                          // two lines later, so the old closure must stay alive until it returns.
                          button.GetButton().onClick = [&] { ++second; };
                          button.SetName("Renamed");
                          first += static_cast<int>(captured.size() > 0);
                      }});
    // The first click runs the original handler and the second its replacement, so each counter
    // ends at 1.
    for (int i = 0; i < 2; ++i) {
        runtime.Input().position = {540, 960};
        runtime.Input().pressedThisFrame = runtime.Input().held = true;
        runtime.RunFrame(0.016f);
        runtime.Input().held = false;
        runtime.Input().releasedThisFrame = true;
        runtime.RunFrame(0.016f);
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(Fixture, AnimatorPlaysTheSelectedStateAndFiresItsEventsOnce) {
    Scene& scene = runtime.GetScene();
    GameObject board = scene.Create("Board");
    Animator& animator = board.AddAnimator();
    animator.AddParameter("Level");
    // A state chosen when Level is 3, lasting 0.5 s, with a target of x = -4 and an event at its
    // very end that calls Ping on Probe.
    animator.AddState({"out",
                       "Level",
                       3,
                       {0.5f,
                        {{{},
                          {},
                          [] {
                              return Vec3{-4, 0, 0};
                          }}},
                        {{0.5f, "Probe", "Ping"}}}});
    runtime.RunFrame(0.1f);
    EXPECT_EQ(board.LocalPosition(), (Vec3{0, 0, 0}));  // at rest nothing moves
    animator.SetInteger("Level", 3);
    runtime.RunFrame(0.1f);  // the state starts
    // Another full second, twice the length of the state: the position must hold at the end and
    // the event must not fire again.
    for (int i = 0; i < 10; ++i)
        runtime.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(board.LocalPosition().x, -4);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ping"), 1);
    board.SetActive(false);  // hidden animators do not run
    animator.SetInteger("Level", 0);
    runtime.RunFrame(0.1f);
    // No state matches Level 0, so a state that is still current shows that the hidden animator
    // did not react.
    EXPECT_NE(animator.Current(), nullptr);
}

TEST_F(Fixture, AnEventMayReplaceTheAnimatorThatFiredIt) {
    GameObject board = runtime.GetScene().Create("Board");
    auto build = [&] {
        Animator& animator = board.AddAnimator();
        animator.AddState({"go", "Level", 0, {0.1f, {}, {{0.05f, "Probe", "Rebuild"}}}});
    };
    int rebuilt = 0;
    probe.RegisterOperation("Rebuild", [&] {
        ++rebuilt;
        build();  // frees the old animator while its step is still on the stack
    });
    build();
    for (int i = 0; i < 10; ++i)
        runtime.RunFrame(0.02f);
    // Each animator fires 0.05 s into its state and the loop covers 0.2 s. The second rebuild
    // proves that the replacement also ran and could replace itself.
    EXPECT_GE(rebuilt, 2);
}

// Animators step in hierarchy order (the world's objects, then the canvas's), whatever order
// they were made in; hidden and destroyed ones do not step.
TEST_F(Fixture, AnimatorsStepInHierarchyOrder) {
    Scene& scene = runtime.GetScene();
    // Made first but placed on the canvas, so it must step last.
    GameObject menu = scene.Create("Menu", scene.CanvasRoot());
    GameObject board = scene.Create("Board");
    GameObject frame = scene.Create("Frame", board);
    GameObject spare = scene.Create("Spare");
    GameObject tile = scene.Create("Tile", board);
    std::vector<std::string> order;
    for (const GameObject& o : {menu, tile, spare, frame, board}) {
        const std::string name = o.Name();
        probe.RegisterOperation(name, [&order, name] { order.push_back(name); });
        Animator& animator = o.AddAnimator();
        animator.AddParameter("Level");
        // The event sits at time 0, so each object logs its name as soon as a state starts. The
        // state for level 1 lets the second half trigger them all again.
        for (int level : {0, 1})
            animator.AddState({"go", "Level", level, {0.1f, {}, {{0.0f, "Probe", name}}}});
    }
    runtime.RunFrame(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"Board", "Frame", "Tile", "Spare", "Menu"}));

    Destroy(spare);
    runtime.RunFrame(0.02f);
    order.clear();
    for (const GameObject& o : {menu, tile, frame, board})
        o.GetAnimator().SetInteger("Level", 1);
    // Moved from the board to the menu, so the tile now steps after the menu instead of after the
    // board.
    tile.SetParent(menu);
    frame.SetActive(false);
    runtime.RunFrame(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"Board", "Menu", "Tile"}));
}

// A held pointer asks for the button under it every frame, from what was found when the canvas
// last changed: a button moved, hidden, resized or covered since must be found as it is now.
TEST_F(Fixture, ButtonAtFollowsTheCanvasAsItChanges) {
    Scene& scene = runtime.GetScene();
    GameObject panel = scene.Create("Panel", scene.CanvasRoot());
    GameObject button = scene.Create("Button", panel);
    button.SetSize({100, 100});
    button.AddButton();
    const auto at = [&](Vec2 point) { return runtime.ButtonAt(point); };
    // Computed again on each call, so it follows the button, while the saved first point stays
    // where the button used to be.
    const auto centre = [&] { return runtime.ScreenRectOf(button).Centre(); };
    const Vec2 first = centre();
    EXPECT_TRUE(at(first) == button);

    // Only the parent moves; the button's own position is unchanged, but its place on the screen
    // is not.
    panel.SetLocalPosition({300, 0, 0});
    EXPECT_FALSE(at(first));
    EXPECT_TRUE(at(centre()) == button);
    panel.SetActive(false);
    EXPECT_FALSE(at(centre()));
    panel.SetActive(true);
    button.SetSize({0, 0});
    EXPECT_FALSE(at(centre()));
    button.SetSize({100, 100});
    EXPECT_TRUE(at(centre()) == button);

    // Parts are read as they are: a cover in front takes the pointer while its image does.
    GameObject cover = scene.Create("Cover", scene.CanvasRoot());
    cover.SetSize({4000, 4000});
    cover.AddImage();
    EXPECT_FALSE(at(centre()));
    // The cover is still there and in front, but it no longer takes the pointer.
    cover.GetImage().raycastTarget = false;
    EXPECT_TRUE(at(centre()) == button);
    button.GetButton().enabled = false;
    EXPECT_FALSE(at(centre()));
    button.GetButton().enabled = true;
    cover.GetImage().raycastTarget = true;
    Destroy(cover);
    // Runs a frame after Destroy, so the cover is gone before the button is looked up again.
    runtime.RunFrame(0.02f);
    EXPECT_TRUE(at(centre()) == button);
}

TEST_F(Fixture, GeneratorsFromTheHostDrawEveryValueOfTheRange) {
    Random random(42);
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 600; ++i) {
        int v = random.Range(5, 10);
        // Both ends of the range can be drawn. These checks also keep the index below within the
        // six counters.
        ASSERT_GE(v, 5);
        ASSERT_LE(v, 10);
        ++seen[v - 5];
    }
    for (int count : seen)
        EXPECT_GT(count, 60);
    EXPECT_EQ(random.Range(7, 7), 7);
    Random again(42), other(43);
    EXPECT_EQ(again.Next(), Random(42).Next());
    EXPECT_NE(Random(42).Next(), other.Next());
}

}  // namespace
}  // namespace platform
