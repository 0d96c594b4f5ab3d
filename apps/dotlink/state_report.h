#pragma once

#include <ostream>
#include <string>

namespace game {
class Game;
}

namespace dotlink {

// What the desktop test waits for instead of fixed times: after each frame, a line on the stream
// whenever the pointer as the game saw it, or the board's readiness for strokes, has changed:
//   dotlink: pointer X Y held|free [over BUTTON]   (screen pixels, bottom-left origin; BUTTON is
//                                                   the enabled button a click there reaches)
//   dotlink: board takes input | dotlink: board ignores input
//   dotlink: moves M                                (the board's move count)
//   dotlink: cursor B                               (the keyboard's cursor box; 0 while hidden)
//   dotlink: paths LINE; LINE…                      (the board's paths as dotlink-sim prints
//                                                    them, or "none")
//   dotlink: focus BUTTON | dotlink: focus none     (the button Tab moved to)
class StateReport {
public:
    explicit StateReport(std::ostream& out) : out_(out) {}
    void AfterFrame(game::Game& game);

private:
    std::ostream& out_;
    std::string pointer_;
    std::string board_;
    int moves_ = -1;
    int cursor_ = -1;
    std::string paths_;
    std::string focus_;
};

}  // namespace dotlink
