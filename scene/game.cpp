#include "scene/game.h"

#include "scene/scene_builder.h"

namespace game {

namespace {
constexpr const char* kPreferencesFile = "preferences.txt";
}

Game::Game(platform::HostServices& host, GameOptions options) {
    if (options.dataDir.empty())
        prefs_ = std::make_unique<platform::MemoryPreferenceStore>();
    else
        prefs_ =
            std::make_unique<platform::FilePreferenceStore>(options.dataDir / kPreferencesFile);
    runtime_ = std::make_unique<platform::Runtime>(
        host, *prefs_, platform::DataFolder(options.dataDir.empty() ? "." : options.dataDir),
        options.screen);
}

Game::~Game() = default;

void Game::Start() {
    scene::BuildScene(*runtime_, objects);
    // The registry starts last: its start step opens the home screen, which needs the others.
    for (platform::Controller* controller : std::initializer_list<platform::Controller*>{
             &audio, &board, &buttons, &levels, &share, &objects})
        runtime_->AddController(*controller);
    runtime_->Start();
}

}  // namespace game
