#pragma once

#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/host.h"
#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace platform::sdl {

// The desktop has no share sheet: a small panel over the game shows what would be shared and
// where the picture is, and offers to open the picture's folder. While it is open every click
// is the panel's.
class SharePanel {
public:
    enum class Action { None, Close, OpenFolder };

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
    void AppendDrawing(Screen screen, std::vector<render::DrawCommand>& out) const;
    // What a click at this screen point does.
    Action Click(Screen screen, Vec2 point) const;

private:
    bool open_ = false;
    ShareRequest request_;
};

// Puts the text on the desktop's clipboard; false, with one line on standard error, when the
// desktop refuses it.
bool CopyToClipboard(const std::string& text);

}  // namespace platform::sdl
