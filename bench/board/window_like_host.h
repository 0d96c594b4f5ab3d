#pragma once

#include <string>

#include "platform/headless/headless_host.h"

namespace bench {

// The headless host keeps a log of every clip played and every line told to a screen reader,
// for tests to read back; the desktop window keeps neither (it mixes the clip and has no
// reader to tell). Frames counted for their allocations run with the log left out, so the
// count is the game's and the window's own.
class WindowLikeHost : public platform::headless::HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    void PlayClip(const platform::AudioClip&) override {}
    void Announce(const std::string&) override {}
};

}  // namespace bench
