#pragma once

#include "platform/core/audio.h"

namespace scene {

// The game's three sound effects, synthesised at start-up (44100 Hz mono): the same samples on
// every run.
platform::AudioClip MakeButtonClickClip();       // a rounded, falling "tock", about 90 ms
platform::AudioClip MakeShortClickClip();        // a bright tick, about 45 ms
platform::AudioClip MakeLineIntersectionClip();  // a low falling buzz, about 220 ms

}  // namespace scene
