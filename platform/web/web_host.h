#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/host.h"
#include "platform/core/pointer_tracker.h"
#include "platform/core/runtime.h"
#include "platform/draw/damage.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/draw_packet.h"
#include "platform/draw/share_panel.h"

namespace platform::web {

// The browser host: the page's canvas (its pixels are the game's screen), the first finger or
// the mouse as the pointer, Web Audio, the browser's share sheet where it can share a picture
// and otherwise the share panel, and the keyboard's letters, arrows, Space, Enter and Tab.
// There is no back key, and the game never quits.
class WebHost : public HostServices {
public:
    // The canvas's size in pixels, after a resize or a rotation.
    // Resizing clears the canvas, so the next frame is painted whole.
    void SetScreen(Screen screen) {
        screen_ = screen;
        drawn_ = false;
    }
    Screen GameScreen() const { return screen_; }
    // A pointer event from the page, in game screen pixels (origin bottom-left).
    // `touch`: a finger or a pen on the screen, not a mouse.
    void PushPointer(PointerEvent::Kind kind, Vec2 point, bool touch = false);
    // A key from the page by its name (platform/core/key_names.h), for the next frame; false for
    // a name the game does not know. Under the share panel the game takes no keys.
    bool PushKey(std::string_view name);
    // This frame's input and screen size.
    void BeginFrame(Runtime& runtime);
    // The browser refused the share sheet after all: the panel shows the request instead.
    void ShareRefused();

    void PlayClip(const AudioClip& clip) override;
    void Share(const ShareRequest& request) override;
    void OpenLink(const std::string& url) override;
    void Quit() override {}
    void Vibrate(int milliseconds) override;
    void Announce(const std::string& text) override;
    void Render(const Runtime& runtime) override;
    // The canvas as drawn at the end of this frame, as a PNG file at `path`.
    bool CaptureScreen(const Runtime& runtime, const std::string& path) override;

private:
    bool PanelTakes(PointerEvent::Kind kind, Vec2 point);
    void ShowPanel();

    Screen screen_;
    PointerTracker pointer_;
    InputState keys_;  // the keys pressed since the last frame
    render::SharePanel panel_{"Download picture", true};
    ShareRequest lastShare_;
    std::vector<std::uint8_t> picture_;  // the last shared picture's PNG bytes
    render::DrawListBuilder builder_;    // makes again only what the scene changed
    std::vector<render::DrawCommand> commands_;
    render::DamageTracker damage_;  // knows what the canvas shows
    render::DrawPacket packet_;
    std::vector<render::PixelRect> pageDamage_;
    std::vector<int> rects_;  // the damaged rectangles, four numbers each
    std::vector<int> lists_;  // the records each of them repaints (DrawPacket::ListPainted)
    bool drawn_ = false;
    Color backgroundTop_, backgroundBottom_;  // the page's colours around the canvas
};

}  // namespace platform::web
