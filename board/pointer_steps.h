#pragma once

#include <array>
#include <cstddef>

// The pointer steps the board handles in one frame.
namespace board {

enum class PointerPhase : unsigned char { Press, Drag, Release };

// One pointer step the board handled: which box the pointer was on (-1 none) and whether it was
// within the board's band.
struct PointerStep {
    PointerPhase phase;
    int box;
    bool inBand;
};

// The steps of one frame: a press may be followed by a drag or a release in the same frame, and
// with fast swipes the drag or release by a step into each cell the pointer crossed on its way.
struct PointerFrame {
    static constexpr int kMaxSteps = 64;
    std::array<PointerStep, kMaxSteps> steps{};
    int count = 0;
    void Add(PointerStep step) {
        if (count < static_cast<int>(steps.size())) steps[static_cast<std::size_t>(count++)] = step;
    }
};

}  // namespace board
