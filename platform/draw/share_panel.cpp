/*
 * Lays out, draws and hit-tests a card that shows a share request as text above its buttons.
 * LayOut turns the screen size into rectangles for both AppendDrawing and Click, so a click meets
 * the buttons where they were drawn as long as both get the same screen. Lines turns the request
 * into the text that AppendDrawing places. TakePointer filters the host's pointer events and acts
 * through Click on a release. Show must come first, since a closed panel draws nothing and takes
 * no events; closing only clears the open flag, so the request can still be read afterwards.
 */
#include "platform/draw/share_panel.h"

#include <algorithm>
#include <filesystem>

namespace platform::render {

namespace {

// Long paths are broken into pieces of this many characters so that they fit the card.
constexpr std::size_t kLineChars = 40;
constexpr Color kShade{0, 0, 0, 0.6f};
constexpr Color kCard{0.16f, 0.18f, 0.24f, 1};
constexpr Color kText{0.92f, 0.94f, 0.97f, 1};
constexpr Color kButton{0.2f, 0.56f, 0.86f, 1};

struct Layout {
    Rect card, picture, close;
    float fontPixels;
    float lineHeight;
};

// Screen y grows upwards, so buttons at card.y + margin lie along the bottom of the card. On a 400
// by 800 screen the card is 360 wide from x = 20 and the margin is 16: each button is (360 - 48) /
// 2 = 156 wide, at x = 36 and x = 208, with equal gaps beside and between them.
Layout LayOut(Screen screen) {
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    Layout layout;
    layout.card = {w * 0.05f, h * 0.25f, w * 0.9f, h * 0.5f};
    layout.fontPixels = std::max(10.0f, w / 30);
    layout.lineHeight = layout.fontPixels * 1.35f;
    const float buttonH = layout.fontPixels * 2.2f;
    const float margin = w * 0.04f;
    const float buttonW = (layout.card.width - 3 * margin) / 2;
    const float buttonY = layout.card.y + margin;
    layout.picture = {layout.card.x + margin, buttonY, buttonW, buttonH};
    layout.close = {layout.card.x + 2 * margin + buttonW, buttonY, buttonW, buttonH};
    return layout;
}

void AddPieces(const std::string& text, std::vector<std::string>& lines) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        // The i == 0 test lets an empty line through once, so blank lines in a message keep their
        // place. A line of 90 characters gives pieces of 40, 40 and 10.
        for (std::size_t i = 0; i < line.size() || i == 0; i += kLineChars)
            lines.push_back(line.substr(i, kLineChars));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

DrawCommand Box(Rect rect, Color color, float radius) {
    DrawCommand command;
    command.kind = DrawKind::Rectangle;
    command.rect = rect;
    command.color = color;
    command.cornerRadius = radius;
    return command;
}

DrawCommand Words(Rect rect, const std::string& text, float pixels, TextAlign align,
                  bool bold = false) {
    DrawCommand command;
    command.kind = DrawKind::Text;
    command.rect = rect;
    command.color = kText;
    command.fontPixels = pixels;
    command.bold = bold;
    command.align = align;
    command.text = text;
    return command;
}

}  // namespace

void SharePanel::Show(const ShareRequest& request) {
    request_ = request;
    open_ = true;
}

std::string SharePanel::PictureFolder() const {
    if (request_.file.empty()) return {};
    // Absolute, so that the opener never takes the folder for one of its options.
    return std::filesystem::absolute(request_.file).parent_path().string();
}

// The title has to stay the first entry: AppendDrawing sets whichever line comes first larger,
// bold and centred.
std::vector<std::string> SharePanel::Lines() const {
    std::vector<std::string> lines{"Share"};
    if (!request_.subject.empty()) AddPieces("Subject: " + request_.subject, lines);
    lines.push_back("Message (copied to the clipboard):");
    AddPieces(request_.text, lines);
    if (!request_.link.empty()) AddPieces("Link: " + request_.link, lines);
    if (!request_.file.empty()) {
        lines.push_back("Picture:");
        AddPieces(pictureByName_ ? std::filesystem::path(request_.file).filename().string()
                                 : request_.file,
                  lines);
    }
    return lines;
}

void SharePanel::AppendDrawing(Screen screen, std::vector<DrawCommand>& out) const {
    if (!open_) return;
    const Layout layout = LayOut(screen);
    out.push_back(Box({0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)},
                      kShade, 0));
    out.push_back(Box(layout.card, kCard, layout.fontPixels * 0.6f));
    // Lines from the top of the card down; screen y grows upwards.
    const float margin = layout.card.width * 0.045f;
    float top = layout.card.y + layout.card.height - margin;
    bool first = true;
    for (const std::string& line : Lines()) {
        const float pixels = first ? layout.fontPixels * 1.2f : layout.fontPixels;
        // A rectangle's y is its lower edge, so the step down comes before the line is placed. At
        // 400 by 800 the title lands at 562.2, and 17 more lines of 18 fit above the buttons' top
        // at about 245; later lines are not drawn.
        top -= layout.lineHeight * (first ? 1.2f : 1.0f);
        if (top < layout.close.y + layout.close.height) break;  // the card is full
        out.push_back(
            Words({layout.card.x + margin, top, layout.card.width - 2 * margin, layout.lineHeight},
                  line, pixels, first ? TextAlign::Centre : TextAlign::Left, first));
        first = false;
    }
    if (!request_.file.empty()) {
        out.push_back(Box(layout.picture, kButton, layout.fontPixels * 0.4f));
        out.push_back(Words(layout.picture, pictureButton_, layout.fontPixels, TextAlign::Centre));
    }
    out.push_back(Box(layout.close, kButton, layout.fontPixels * 0.4f));
    out.push_back(Words(layout.close, "Close", layout.fontPixels, TextAlign::Centre));
}

bool SharePanel::TakePointer(PointerEvent::Kind kind, bool strokeHeld, Screen screen, Vec2 point,
                             bool& picture) {
    picture = false;
    if (!open_) return false;
    // The game already has the start of this stroke, so it must get the moves and the end too. A
    // new press still goes to the panel.
    if (strokeHeld && kind != PointerEvent::Kind::Down) return false;
    if (kind != PointerEvent::Kind::Up) return true;
    switch (Click(screen, point)) {
        case Action::Close:
            Close();
            break;
        case Action::Picture:
            picture = true;
            break;
        case Action::None:
            break;
    }
    return true;
}

SharePanel::Action SharePanel::Click(Screen screen, Vec2 point) const {
    if (!open_) return Action::None;
    const Layout layout = LayOut(screen);
    if (layout.close.Contains(point)) return Action::Close;
    // Without a file the button is not drawn, so its place must not react either.
    if (!request_.file.empty() && layout.picture.Contains(point)) return Action::Picture;
    return Action::None;
}

}  // namespace platform::render
