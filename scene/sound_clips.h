#pragma once

#include "platform/core/audio.h"

namespace scene {

// The game's three sound effects, synthesised at start-up (44100 Hz mono): the same samples on
// every run, all at the same RMS loudness.
platform::AudioClip MakeButtonClickClip();       // a crisp high tick, 45 ms
platform::AudioClip MakeShortClickClip();        // a bright rising pop, 75 ms
platform::AudioClip MakeLineIntersectionClip();  // a soft falling cut of noise, 160 ms

}  // namespace scene
