#pragma once

#include <array>
#include <cstddef>
#include <vector>

// The level's input as the board's pointer steps saw it, grouped by frame and by stroke (one
// press to its release), so that any prefix of it can be played again exactly.
namespace boardhistory {

enum class Phase : unsigned char { Press, Drag, Release };

// One pointer step the board handled: which box the pointer was on (-1 none) and whether it was
// within the board's band.
struct Step {
    Phase phase;
    int box;
    bool inBand;
};

// The steps of one frame: a press may be followed by a drag or a release in the same frame.
struct Frame {
    std::array<Step, 2> steps{};
    int count = 0;
    void Add(Step step) {
        if (count < static_cast<int>(steps.size())) steps[static_cast<std::size_t>(count++)] = step;
    }
};

struct Stroke {
    std::vector<Frame> frames;
    bool changed = false;  // it left the board, its records or the move count otherwise
};

class StrokeLog {
public:
    void Clear() {
        strokes_.clear();
        open_ = false;
    }
    // A frame of steps; the first frame after a release opens the next stroke.
    void Add(const Frame& frame) {
        if (!open_) strokes_.emplace_back();
        open_ = true;
        strokes_.back().frames.push_back(frame);
    }
    bool Open() const { return open_; }
    // Closes the open stroke, saying whether it changed anything.
    void Close(bool changed) {
        if (!open_) return;
        open_ = false;
        strokes_.back().changed = changed;
    }
    bool Empty() const { return strokes_.empty(); }
    bool CanUndo() const {
        for (const Stroke& stroke : strokes_)
            if (stroke.changed) return true;
        return false;
    }
    // Drops the last stroke that changed anything, with the strokes after it that did not.
    void DropLastChange() {
        while (!strokes_.empty()) {
            bool changed = strokes_.back().changed;
            strokes_.pop_back();
            if (changed) break;
        }
        open_ = false;
    }
    const std::vector<Stroke>& Strokes() const { return strokes_; }

private:
    std::vector<Stroke> strokes_;
    bool open_ = false;
};

}  // namespace boardhistory
