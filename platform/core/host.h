#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/core/audio.h"

namespace platform {

class Runtime;

struct ShareRequest {
    std::string text;
    std::string file;
    std::string link;
    std::string subject;
    std::string mimeType;
    bool showChooser = true;
    std::string chooserTitle;
    friend bool operator==(const ShareRequest&, const ShareRequest&) = default;
};

// The few services each host (headless, desktop, browser) implements for the core.
class HostServices {
public:
    virtual ~HostServices() = default;

    // Fire and forget; several clips may sound at once.
    virtual void PlayClip(const AudioClip& clip) = 0;
    virtual void Share(const ShareRequest& request) = 0;
    virtual void OpenLink(const std::string& url) = 0;
    virtual void Quit() = 0;
    // A buzz of the device, where it has a motor the host can reach; others feel nothing.
    virtual void Vibrate(int milliseconds) { (void)milliseconds; }
    // Tells a screen reader what just changed, after whatever it is saying; hosts without one
    // let it go.
    virtual void Announce(const std::string& text) { (void)text; }
    // Draws the frame (hosts without a screen do nothing).
    virtual void Render(const Runtime&) {}
    // Writes the frame just drawn to a PNG file at `path`; false when the host cannot.
    virtual bool CaptureScreen(const Runtime&, const std::string& path) {
        (void)path;
        return false;
    }
    virtual std::tm LocalTime() const;
    // Seed for a new pseudo-random generator: from the time unless the host was given a seed.
    virtual std::uint64_t NextRandomSeed();
};

}  // namespace platform
