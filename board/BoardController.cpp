/*
 * Publishes the board as the shared instance from Start until it is destroyed.
 */
#include "board/BoardController.h"

#include "platform/core/runtime.h"

BoardController* BoardController::_Instance = nullptr;

BoardController::BoardController() : Controller(kClassName) {
    // CheckLevelComplete invokes this by the same string, half a second after a solve.
    RegisterOperation("LevelComplete", [this] { LevelComplete(); });
}

BoardController::~BoardController() {
    // A board started later keeps its own pointer.
    if (_Instance == this) _Instance = nullptr;
}

// Only the primary pointer draws.
void BoardController::Start() {
    _Instance = this;
    platform::Runtime& runtime = GetRuntime();
    runtime.Input().multiTouchEnabled = false;
    if (!camera) camera = &runtime.MainCamera();
}
