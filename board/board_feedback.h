#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

class BoardController;
namespace board {
class BoardState;
}

namespace platform {
class Runtime;
}

// What the board's records cover, cell by cell: the colour index whose path lies on each box
// (-1 for none), by box number (slot 0 holds no cell), and which colours are joined. A path
// covers its boxes once it reaches a second box; a joined colour also covers both its dots.
struct BoardCover {
    int cells = 0;  // N x N
    std::vector<int> colourOf;
    std::vector<bool> joined;

    int Covered() const;
    // The share of the cells covered, in whole per cent rounded down; 0 on an empty board.
    int FilledPercent() const;
};
// Fills `cover` afresh from the board state, reusing its storage.
void CoverOf(const board::BoardState& state, BoardCover& cover);

// Feedback drawn with the board but kept out of "Board Object": a faint tint on every covered
// cell, a pulse around both dots of a colour as it is joined, and a short wave over the board in
// the half second between a solve and the result dialog; while a stroke is drawn, a disc under a
// finger and a dotted line from a waiting stroke's head to the pointer. It lives in its own holder
// beside the board, follows the board's slide and visibility, and is rebuilt every frame from
// the board's state, so it never disagrees with it. With "ReducedMotion" on, only the tints, the
// pointer's marks and the keyboard's cursor are drawn. The cursor is a frame round its cell,
// white while it moves freely and in the stroke's colour while it draws.
class BoardFeedback {
public:
    static constexpr const char* kHolderName = "Board Decoration";
    static constexpr float kTintAlpha = 0.16f;
    static constexpr float kPulseSeconds = 0.45f;
    static constexpr float kCelebrationSeconds = 0.5f;
    static constexpr float kFingerAlpha = 0.28f;  // the disc under a finger
    static constexpr float kWaitAlpha = 0.45f;    // the dots from a waiting head to the pointer
    static constexpr float kCursorWidth = 0.08f;  // the cursor's frame, in cells

    // One frame: `solved` is the board's `levelComplete`.
    void Update(platform::Runtime& runtime, const BoardController& board, const BoardCover& cover,
                bool solved);

private:
    struct Pulse {
        platform::Vec3 at;  // in the board's frame
        float diameter;
        platform::Color color;
        float started;
    };

    platform::GameObject Holder(platform::Runtime& runtime);
    // The next pooled shape of this kind, shown; the rest are hidden at the end of the frame.
    platform::GameObject Next(platform::Runtime& runtime, platform::PrimitiveShape shape);
    void StartPulses(const BoardController& board, int colour, float now, float grow);
    void ShowPointer(platform::Runtime& runtime, const BoardController& board,
                     platform::Vec3 boardAt);
    void ShowKeyCursor(platform::Runtime& runtime, const BoardController& board);

    platform::GameObject holder_;
    std::vector<platform::GameObject> cubes_, spheres_;
    std::size_t cubesUsed_ = 0, spheresUsed_ = 0;
    std::vector<Pulse> pulses_;
    std::vector<bool> joined_;
    platform::GameObject firstDot_;  // tells one drawn level from the next
    bool solved_ = false;
    float solvedAt_ = 0;
};
