#pragma once

#include "platform/core/math.h"

// The colours text is set in, one per kind of ground: each reads on its grounds at the contrast
// small text needs on a phone.
namespace inks {

// Headings, captions and numbers on the dark screens, panels and tiles.
inline constexpr platform::Color kLight{1, 1, 1, 1};
// Second lines (counts, hints, dates) on the same dark grounds.
inline constexpr platform::Color kQuiet{0.72f, 0.76f, 0.84f, 1};
// A word picked out in the accent's hue on a dark tile: the accent itself is too dim for it.
inline constexpr platform::Color kAccent{0.36f, 0.75f, 0.95f, 1};
// Anything on a bright fill: the accent, a mark's green or yellow, a chosen choice.
inline constexpr platform::Color kDark{0, 0, 0, 1};

}  // namespace inks
