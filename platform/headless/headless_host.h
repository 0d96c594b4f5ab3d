#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/host.h"

namespace platform::headless {

// A host without window, speakers or share sheet: it records what the game asks of it, so that
// tests and scripts can check what a player would have heard and seen leave the game.
class HeadlessHost : public HostServices {
public:
    // With a seed, every generator the game makes is seeded from it (runs repeat exactly).
    explicit HeadlessHost(std::optional<std::uint64_t> seed = std::nullopt);

    // How frames are captured to PNG files; without one, CaptureScreen fails.
    using Capture = std::function<bool(const Runtime&, const std::string& path)>;
    void SetCapture(Capture capture) { capture_ = std::move(capture); }
    bool CaptureScreen(const Runtime& runtime, const std::string& path) override;

    void PlayClip(const AudioClip& clip) override;
    void Share(const ShareRequest& request) override;
    void OpenLink(const std::string& url) override;
    void Quit() override;
    void Vibrate(int milliseconds) override;
    void Announce(const std::string& text) override;
    std::uint64_t NextRandomSeed() override;
    // Without a clock, the machine's local time.
    using Clock = std::function<std::tm()>;
    void SetLocalClock(Clock clock) { clock_ = std::move(clock); }
    std::tm LocalTime() const override;

    // Names of the clips played since the last call.
    std::vector<std::string> TakeSounds();
    // One line per request since the last call: "link URL", "share \"TEXT\" FILE" (no FILE for
    // a text alone), "quit".
    std::vector<std::string> TakeRequests();
    // What a screen reader was told since the last call, in order.
    std::vector<std::string> TakeAnnouncements();
    const std::vector<ShareRequest>& Shares() const { return shares_; }
    // The length of every buzz asked for so far, in order. Kept apart from the requests: the
    // lines those print are fixed for scripts.
    const std::vector<int>& Vibrations() const { return vibrations_; }
    bool QuitRequested() const { return quit_; }

private:
    std::optional<std::uint64_t> seed_;
    std::uint64_t generators_ = 0;
    std::vector<std::string> sounds_;
    std::vector<std::string> requests_;
    std::vector<ShareRequest> shares_;
    std::vector<int> vibrations_;
    std::vector<std::string> announcements_;
    bool quit_ = false;
    Capture capture_;
    Clock clock_;
};

}  // namespace platform::headless
