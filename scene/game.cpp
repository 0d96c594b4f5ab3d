#include "scene/game.h"

#include "scene/scene_builder.h"
#include "services/instance.h"
#include "services/pref_merge.h"

namespace game {

namespace {
constexpr const char* kPreferencesFile = "preferences.txt";
// 10 world units tall on a 1080 x 1920 screen.
constexpr float kBoardWorldWidth = 10.0f * 1080.0f / 1920.0f;
}  // namespace

// Each answer reaches the registered controller, as calls between controllers do, and keeps the
// caller's rule for one that has not registered: a required one stops the operation (a missing
// object), the board's resets and rebuild are skipped.
void ConnectControllers(ObjectController& objects, LevelController& levels,
                        BoardController& board) {
    board.Material = scene::kBoardMaterial;
    objects.events.openHome.Connect([] { Require(ButtonController::_Instance).SetHome(); });
    levels.events.levelStarting.Connect([] {
        // The move count starts again with the level's new board state.
        if (BoardController* board = BoardController::_Instance) board->levelComplete = false;
    });
    levels.events.levelLoaded.Connect([] {
        if (BoardController* board = BoardController::_Instance) board->clearAll();
    });
    levels.events.timeUp.Connect(
        [] { Require(BoardController::_Instance).LevelCompleteTimeTrack(); });
    board.events.markedUnderHome.Connect(
        [] { Require(ButtonController::_Instance).SetPackLevelComplete(); });
}

Game::Game(platform::HostServices& host, GameOptions options) : Game(host, options, nullptr) {}

Game::Game(platform::HostServices& host, GameOptions options,
           std::unique_ptr<platform::PreferenceStore> prefs) {
    ConnectControllers(objects, levels, board);
    if (prefs)
        prefs_ = std::move(prefs);
    else if (options.dataDir.empty())
        prefs_ = std::make_unique<platform::MemoryPreferenceStore>();
    else
        prefs_ =
            std::make_unique<platform::FilePreferenceStore>(options.dataDir / kPreferencesFile);
    // Another game may share the store (a second window, another tab): it has to know what
    // each entry means to combine the two.
    prefs_->SetMergeRules(prefkeys::MergeRuleOf);
    runtime_ = std::make_unique<platform::Runtime>(
        host, *prefs_, platform::DataFolder(options.dataDir.empty() ? "." : options.dataDir),
        options.screen);
}

Game::~Game() = default;

void Game::Start() {
    // The board spans the screen's width, and its dot test allows 0.05 world units between a
    // dot and its cell's centre: a world as wide as a portrait phone's keeps that true on
    // every screen shape.
    runtime_->MainCamera().fixedWorldWidth = kBoardWorldWidth;
    scene::BuildScene(*runtime_, objects);
    // The registry starts last: its start step opens the home screen, which needs the others.
    for (platform::Controller* controller : std::initializer_list<platform::Controller*>{
             &audio, &board, &buttons, &levels, &share, &objects})
        runtime_->AddController(*controller);
    runtime_->Start();
}

}  // namespace game
