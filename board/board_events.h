#pragma once

#include "platform/core/event.h"

// What the board reports to the menus above it.
struct BoardEvents {
    // A solve whose dialog came too late earned its mark while the home screen is open.
    platform::Event<> markedUnderHome;
};
