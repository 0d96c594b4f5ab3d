#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "board/BoardController.h"
#include "menus/ButtonController.h"
#include "modes/LevelController.h"
#include "platform/core/host.h"
#include "platform/core/preferences.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/NativeShareController.h"
#include "services/ObjectController.h"

namespace game {

struct GameOptions {
    platform::Screen screen{1080, 1920};
    // The persistent data folder; empty keeps preferences in memory only.
    std::filesystem::path dataDir;
};

// Gives the controllers below the menus what the scene sets for them, and connects what each
// reports to the operation of the controller above that answers it. The game does this when it
// is made; a test or tool that makes these controllers itself calls it the same way.
void ConnectControllers(ObjectController& objects, LevelController& levels, BoardController& board);

// The whole game on one host: the six controllers, the scene, the preference store and the
// runtime that drives them. Start() builds the scene and runs every start step.
class Game {
public:
    Game(platform::HostServices& host, GameOptions options);
    // With a host's own preference store (the browser's storage) instead of the data folder's
    // file.
    Game(platform::HostServices& host, GameOptions options,
         std::unique_ptr<platform::PreferenceStore> prefs);
    ~Game();

    void Start();
    void RunFrame(float deltaTime) { runtime_->RunFrame(deltaTime); }

    platform::Runtime& Runtime() { return *runtime_; }
    platform::PreferenceStore& Prefs() { return *prefs_; }

    AudioController audio;
    BoardController board;
    ButtonController buttons;
    LevelController levels;
    NativeShareController share;
    ObjectController objects;

private:
    std::unique_ptr<platform::PreferenceStore> prefs_;
    std::unique_ptr<platform::Runtime> runtime_;
};

}  // namespace game
