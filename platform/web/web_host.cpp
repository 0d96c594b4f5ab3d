/*
 * Joins the game's runtime to the browser page through the dl_ bridge calls. Pointer events and
 * keys gather between frames and BeginFrame hands them over; Render then turns the scene into draw
 * commands, finds what changed and has the page repaint around it. The share panel sits on both
 * paths: it is offered pointer events before the game, and its drawing follows the game's. drawn_
 * is false until a frame is painted after a resize, which forces a whole repaint.
 */
#include "platform/web/web_host.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <utility>

#include "platform/core/data_folder.h"
#include "platform/core/key_names.h"
#include "platform/core/web_link.h"
#include "platform/web/bridge.h"

namespace platform::web {

namespace {

constexpr long long kFinger = 0;  // the page passes on its one pointer only

// A file that cannot be opened gives an empty vector, which Share treats like a request without a
// picture.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void WebHost::PushPointer(PointerEvent::Kind kind, Vec2 point, bool touch) {
    if (PanelTakes(kind, point)) return;
    pointer_.Push({kind, kFinger, point, touch});
}

bool WebHost::PanelTakes(PointerEvent::Kind kind, Vec2 point) {
    bool picture = false;
    if (!panel_.TakePointer(kind, pointer_.Down(), screen_, point, picture)) return false;
    // With no picture bytes the click is still the panel's, but nothing is downloaded.
    if (picture && !picture_.empty()) {
        const std::string name = std::filesystem::path(lastShare_.file).filename().string();
        dl_download(picture_.data(), static_cast<int>(picture_.size()), name.c_str());
    }
    return true;
}

// The result tells whether the name is known, not whether the game will see the key: under an open
// panel a known key is dropped and still gives true.
bool WebHost::PushKey(std::string_view name) {
    if (!IsKeyName(name)) return false;
    if (!panel_.IsOpen()) AddNamedKey(name, keys_);
    return true;
}

void WebHost::BeginFrame(Runtime& runtime) {
    InputState& input = runtime.Input();
    // Keys are added to what the input already holds, then cleared here, so one press reaches one
    // frame only.
    input.keys.insert(input.keys.end(), keys_.keys.begin(), keys_.keys.end());
    input.namedKeys.insert(input.namedKeys.end(), keys_.namedKeys.begin(), keys_.namedKeys.end());
    keys_.keys.clear();
    keys_.namedKeys.clear();
    pointer_.BeginFrame(input);
    runtime.GetScreen() = screen_;
}

void WebHost::PlayClip(const AudioClip& clip) {
    dl_play_sound(clip.name.c_str(), clip.samples.data(), static_cast<int>(clip.samples.size()),
                  clip.sampleRate);
}

void WebHost::Share(const ShareRequest& request) {
    std::cout << "dotlink: share \"" << request.text << "\" " << request.file << std::endl;
    // The request and its picture are kept before the share sheet is tried: ShareRefused can come
    // after this returns, and the panel and its download then need both.
    lastShare_ = request;
    picture_ = request.file.empty() ? std::vector<std::uint8_t>{} : ReadBytes(request.file);
    const std::string name = std::filesystem::path(request.file).filename().string();
    if (!picture_.empty() &&
        dl_share_native(request.text.c_str(), request.subject.c_str(), request.link.c_str(),
                        picture_.data(), static_cast<int>(picture_.size()), name.c_str()))
        return;
    ShowPanel();
}

void WebHost::ShareRefused() {
    ShowPanel();
}

void WebHost::ShowPanel() {
    dl_copy_text(lastShare_.text.c_str());
    panel_.Show(lastShare_);
}

// The check comes before the bridge call, so a refused link never reaches the page.
void WebHost::OpenLink(const std::string& url) {
    if (!IsWebLink(url)) {
        std::cerr << "dotlink: not opening a link that is not http or https\n";
        return;
    }
    dl_open_link(url.c_str());
}

void WebHost::Vibrate(int milliseconds) {
    dl_vibrate(milliseconds);
}

void WebHost::Announce(const std::string& text) {
    dl_announce(text.c_str());
}

namespace {

// The canvas anti-aliases a curved shape (a disc, a rounded corner) differently when a clip cuts
// through it, so the damage on the page takes every such shape it touches whole.
bool Curved(const render::DrawCommand& command) {
    return command.kind == render::DrawKind::Disc || command.kind == render::DrawKind::Sprite ||
           (command.kind == render::DrawKind::Rectangle && command.cornerRadius > 0);
}

// Grows the damage until no curved shape it overlaps sticks out. Growing can reach another shape,
// so passes repeat until one changes nothing: damage 0..10 overlapping a disc at 8..20 becomes
// 0..20, which now overlaps a disc at 18..30 and becomes 0..30. bounds[i] must belong to
// commands[i].
void TakeCurvesWhole(std::vector<render::PixelRect>& damage,
                     const std::vector<render::DrawCommand>& commands,
                     const std::vector<render::PixelRect>& bounds, Screen screen) {
    const render::PixelRect whole{0, 0, screen.width, screen.height};
    for (bool grown = true; grown;) {
        grown = false;
        for (render::PixelRect& r : damage)
            for (std::size_t i = 0; i < commands.size(); ++i) {
                if (!Curved(commands[i])) continue;
                // A union equal to r means the shape is already inside; without this test the loop
                // would never end.
                if (!bounds[i].Intersects(r) || render::Union(r, bounds[i]) == r) continue;
                r = render::Union(r, bounds[i]);
                grown = true;
            }
        render::MergeDamage(damage, whole);
    }
}

}  // namespace

void WebHost::Render(const Runtime& runtime) {
    const Screen& screen = runtime.GetScreen();
    if (screen.width <= 0 || screen.height <= 0) return;
    render::CopyShown(builder_.Build(runtime), screen, commands_);
    panel_.AppendDrawing(screen, commands_);
    Color top = render::ScreenBackground(commands_, screen, render::kBackdropLight);
    Color bottom = render::ScreenBackground(commands_, screen);
    // The page is told its colours only when one changes, or when nothing has been painted since a
    // resize.
    if (!drawn_ || !(top == backgroundTop_ && bottom == backgroundBottom_)) {
        dl_background(top.r, top.g, top.b, bottom.r, bottom.g, bottom.b);
        backgroundTop_ = top;
        backgroundBottom_ = bottom;
    }
    // This must come before Update: a resize cleared the canvas, so comparing with the last frame
    // would leave blank areas.
    if (!drawn_) damage_.Invalidate();
    // The canvas keeps its pixels: a frame like the last one (a board at rest, a menu) is not
    // painted again, which spares a phone's battery, and a frame that changes a little is
    // painted again only where it changed.
    damage_.Update(commands_, screen);
    if (damage_.Damage().empty()) return;
    std::vector<render::PixelRect>& damage = pageDamage_;
    damage = damage_.Damage();
    // Chromium anti-aliases an edge on a clip's outermost pixels a level apart from the same
    // edge unclipped (a faint cell tint's side, say); a margin keeps every changed edge inside.
    constexpr int kEdgeMargin = 2;
    const render::PixelRect all{0, 0, screen.width, screen.height};
    // Clipped to the screen, damage from 0 to 10 across becomes 0 to 12, not -2 to 12.
    for (render::PixelRect& r : damage)
        r = render::Intersection({r.left - kEdgeMargin, r.top - kEdgeMargin, r.right + kEdgeMargin,
                                  r.bottom + kEdgeMargin},
                                 all);
    // The order matters from here: Fill prepares the bounds that the curve step reads, and the
    // lists are made per rectangle, so the damage must have its final shape first.
    packet_.Fill(commands_, screen);
    TakeCurvesWhole(damage, commands_, packet_.bounds, screen);
    packet_.ListPainted(damage, lists_);
    rects_.clear();
    // The page takes sizes where PixelRect holds edges: 10, 20, 30, 60 goes out as 10, 20, 20, 40.
    for (const render::PixelRect& r : damage)
        rects_.insert(rects_.end(), {r.left, r.top, r.right - r.left, r.bottom - r.top});
    // The page paints nothing while its canvas is being resized; the next frame paints whole.
    if (!dl_draw(packet_.records.data(), packet_.Count(), packet_.text.data(),
                 static_cast<int>(packet_.text.size()), screen.width, screen.height, rects_.data(),
                 static_cast<int>(damage.size()), lists_.data(), static_cast<int>(lists_.size()))) {
        // Update has already taken this frame as the one shown; without this the next comparison
        // would skip what was never painted.
        damage_.Invalidate();
        return;
    }
    drawn_ = true;
}

bool WebHost::CaptureScreen(const Runtime& runtime, const std::string& path) {
    // Renders only when nothing was painted since the last resize; otherwise the canvas is read as
    // it stands.
    if (!drawn_) Render(runtime);
    int size = 0;
    std::uint8_t* png = dl_capture_png(&size);
    if (!png) {
        std::cerr << "dotlink: screenshot " << path << ": the browser refused to read the canvas\n";
        return false;
    }
    // The PNG buffer is owned here, so the failing path has to free it as well before returning.
    try {
        WriteFileAtomically(path,
                            std::span<const std::uint8_t>(png, static_cast<std::size_t>(size)));
    } catch (const std::exception& failure) {
        std::free(png);
        std::cerr << "dotlink: screenshot " << path << ": " << failure.what() << "\n";
        return false;
    }
    std::free(png);
    return true;
}

}  // namespace platform::web
