#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

class BoardController;

namespace platform {
class Runtime;
}

// The first time the first level of the first pack is on screen, a hand draws its first pair's
// path once, a second after the board came to rest, over a one-line caption in place of the
// moves row. It lies on the canvas in its own holder, takes no clicks and makes no sound; the
// first press goes to the board as always and ends it. Once it has started, "GuideSeen" keeps
// it from coming back: a player who saw the hand move, even part of the way, has met it.
class FirstGuide {
public:
    static constexpr const char* kHolderName = "Guide";
    static constexpr float kDelaySeconds = 1.0f;  // after the board comes to rest
    static constexpr float kStepSeconds = 0.35f;  // the hand's time from one box to the next

    // One frame. `path` is the first pair's boxes as the level's solution runs them; the guide
    // waits while `due` is false (another level, a board still sliding, a dialog).
    void Update(platform::Runtime& runtime, const BoardController& board,
                const std::vector<int>& path, bool due);
    bool Shown() const { return shown_; }

private:
    void Build(platform::Runtime& runtime);
    void Hide();
    void Draw(platform::Runtime& runtime, const BoardController& board,
              const std::vector<int>& path, float t);

    platform::GameObject holder_, trail_, hand_;
    std::vector<platform::GameObject> segments_;
    float restSince_ = -1;  // when `due` last became true with the pointer up; -1: not due
    float startedAt_ = 0;
    bool shown_ = false;
    bool ended_ = false;  // shown and dismissed in this run of the game
};
