#include "platform/sdl/window_placement.h"

#include <algorithm>
#include <numeric>

namespace platform::sdl {

namespace {

// Of a display's usable height and width, the share a window opened on it takes at most:
// room is left for its frame and title bar, and a short laptop screen shows it whole.
constexpr int kShareNumerator = 9;
constexpr int kShareDenominator = 10;

// In 64 bits: a hand-edited place may be near the ends of an int.
long long OverlapArea(const WindowRect& a, const WindowRect& b) {
    auto overlap = [](long long aStart, long long aLength, long long bStart, long long bLength) {
        return std::max(0LL,
                        std::min(aStart + aLength, bStart + bLength) - std::max(aStart, bStart));
    };
    return overlap(a.x, a.width, b.x, b.width) * overlap(a.y, a.height, b.y, b.height);
}

// A window larger than the display keeps its top-left corner on it, where its title bar is.
WindowRect CentredOn(const WindowRect& display, WindowSize size) {
    return {std::max(display.x, display.x + (display.width - size.width) / 2),
            std::max(display.y, display.y + (display.height - size.height) / 2), size.width,
            size.height};
}

int ShareOf(int length) {
    return static_cast<int>(static_cast<long long>(length) * kShareNumerator / kShareDenominator);
}

// The default shape in whole steps of its ratio (9 x 16), so the game's portrait area fills
// the window with no bar of a pixel or two; never larger than the default.
WindowSize DefaultSizeOn(const WindowRect& display) {
    const int defaultSteps = std::gcd(kDefaultWindow.width, kDefaultWindow.height);
    const int stepW = kDefaultWindow.width / defaultSteps;
    const int stepH = kDefaultWindow.height / defaultSteps;
    const int steps = std::max(1, std::min({defaultSteps, ShareOf(display.width) / stepW,
                                            ShareOf(display.height) / stepH}));
    return {steps * stepW, steps * stepH};
}

// The display the saved place is most on, when it fits there; the place moved just inside it.
std::optional<WindowRect> Restored(const std::vector<WindowRect>& displays,
                                   const WindowRect& saved) {
    if (saved.width < kSmallestWindow.width || saved.height < kSmallestWindow.height)
        return std::nullopt;
    const WindowRect* best = nullptr;
    long long bestArea = 0;
    for (const WindowRect& display : displays) {
        const long long area = OverlapArea(saved, display);
        if (area > bestArea) {
            best = &display;
            bestArea = area;
        }
    }
    if (!best || saved.width > best->width || saved.height > best->height) return std::nullopt;
    WindowRect inside = saved;
    inside.x = std::clamp(saved.x, best->x, best->x + best->width - saved.width);
    inside.y = std::clamp(saved.y, best->y, best->y + best->height - saved.height);
    return inside;
}

}  // namespace

WindowRect ChooseWindowRect(const WindowChoice& choice) {
    if (choice.displays.empty()) {
        const WindowSize size = choice.asked.value_or(kDefaultWindow);
        return {0, 0, size.width, size.height};
    }
    const WindowRect& primary = choice.displays.front();
    if (choice.asked) return CentredOn(primary, *choice.asked);
    if (choice.saved)
        if (auto restored = Restored(choice.displays, *choice.saved)) return *restored;
    return CentredOn(primary, DefaultSizeOn(primary));
}

}  // namespace platform::sdl
