#pragma once

// The board screen's label that asks for the cells still empty once every colour is joined on a
// level that wants them all: the board shows and hides it, the scene makes it.
namespace board {

inline constexpr const char* kNudge = "Nudge";
inline constexpr const char* kNudgeText = "Fill the board";

}  // namespace board
