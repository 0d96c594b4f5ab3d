#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/host.h"
#include "platform/core/math.h"
#include "platform/core/pointer_tracker.h"
#include "platform/draw/draw_list.h"

namespace platform::render {

// For hosts with no share sheet: a small panel over the game shows what would be shared and
// where the picture is, and offers one thing to do with the picture (open its folder on the
// desktop, download it in a browser). While it is open every click is the panel's.
class SharePanel {
public:
    enum class Action { None, Close, Picture };

    explicit SharePanel(std::string pictureButton = "Open folder", bool pictureByName = false)
        : pictureButton_(std::move(pictureButton)), pictureByName_(pictureByName) {}

    // Opens the panel for this request, replacing one already shown.
    void Show(const ShareRequest& request);
    void Close() { open_ = false; }
    bool IsOpen() const { return open_; }
    const ShareRequest& Request() const { return request_; }
    // The folder that holds the picture, or empty when the request has no file.
    std::string PictureFolder() const;

    // The panel's text, one entry per line as drawn.
    std::vector<std::string> Lines() const;
    // Adds the panel's drawing for a screen of this size after the game's own.
    void AppendDrawing(Screen screen, std::vector<DrawCommand>& out) const;
    // What a click at this screen point does.
    Action Click(Screen screen, Vec2 point) const;
    // A pointer event from the host, before the game sees it: false when the game takes it
    // (the panel is closed, or it ends a stroke held since before the panel opened); otherwise
    // the panel swallows it, a release on "Close" closes the panel, and `picture` says the
    // release was on the picture's button, whose work is the host's.
    bool TakePointer(PointerEvent::Kind kind, bool strokeHeld, Screen screen, Vec2 point,
                     bool& picture);

private:
    std::string pictureButton_;
    bool pictureByName_;  // show the picture's file name rather than its whole path
    bool open_ = false;
    ShareRequest request_;
};

}  // namespace platform::render
