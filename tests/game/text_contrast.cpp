/*
 * Judges how well each text in a draw list reads against what is painted behind it. JudgeTexts
 * walks the list in paint order, and for each visible text BackgroundAt replays the shapes painted
 * before it at one point, the text's centre. The ink is blended over that colour, and Ratio
 * compares the two by luminance. Colours stay sRGB encoded throughout the blending and are made
 * linear only inside Luminance. The y axis points up, so a larger y is nearer the top.
 */
#include "tests/game/text_contrast.h"

#include <algorithm>
#include <cmath>

namespace contrast {

namespace {

using platform::Color;
using platform::Vec2;
using platform::render::DrawCommand;
using platform::render::DrawKind;

constexpr double kNormalRatio = 4.5;
constexpr double kLargeRatio = 3.0;
constexpr float kPhoneWidth = 390;
constexpr float kLargePixels = 24;
constexpr float kLargeBoldPixels = 18.7f;

// Undoes the sRGB transfer curve. The clamp comes first because a backdrop's added light can lift
// a channel above 1.
double Linear(float channel) {
    double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Span {
    float left, right, low, high;
};

// Sorts the edges, so a rect with negative width or height still covers its area.
Span SpanOf(const platform::Rect& r) {
    return {std::min(r.x, r.x + r.width), std::max(r.x, r.x + r.width),
            std::min(r.y, r.y + r.height), std::max(r.y, r.y + r.height)};
}

// Rounded corners honoured: a point in a corner's cut-off square lies outside.
bool RectangleCovers(const DrawCommand& command, Vec2 p) {
    Span s = SpanOf(command.rect);
    if (p.x < s.left || p.x > s.right || p.y < s.low || p.y > s.high) return false;
    // At most half the shorter side: a radius of 80 on a 100 by 40 rect becomes 20.
    float radius =
        std::clamp(command.cornerRadius, 0.0f, std::min(s.right - s.left, s.high - s.low) / 2);
    // Distance to the rect shrunk by the radius, zero within it. Only points beyond it on both
    // axes can fail the circle test; with radius 0 every point that got this far passes as 0 <= 0.
    float dx = std::max({s.left + radius - p.x, 0.0f, p.x - (s.right - radius)});
    float dy = std::max({s.low + radius - p.y, 0.0f, p.y - (s.high - radius)});
    return dx * dx + dy * dy <= radius * radius;
}

bool DiscCovers(const DrawCommand& command, Vec2 p) {
    Span s = SpanOf(command.rect);
    Vec2 centre = command.rect.Centre();
    float rx = (s.right - s.left) / 2, ry = (s.high - s.low) / 2;
    // An empty disc covers nothing, and the divisions below need radii above zero.
    if (rx <= 0 || ry <= 0) return false;
    float nx = (p.x - centre.x) / rx, ny = (p.y - centre.y) / ry;
    return nx * nx + ny * ny <= 1;
}

// A backdrop is lit from above: its colour at the bottom edge, lighter by the painters' light
// at the top.
Color BackdropAt(Color color, const platform::Rect& rect, float y) {
    Span s = SpanOf(rect);
    float up = s.high > s.low ? std::clamp((y - s.low) / (s.high - s.low), 0.0f, 1.0f) : 0;
    float light = platform::render::kBackdropLight * up;
    return {color.r + light, color.g + light, color.b + light, 1};
}

// Earlier texts are left out: a text's rect is its layout box, not the few pixels its glyphs
// cover.
Color BackgroundAt(const std::vector<DrawCommand>& list, std::size_t text, Vec2 p,
                   platform::Screen screen) {
    const platform::Rect whole{0, 0, static_cast<float>(screen.width),
                               static_cast<float>(screen.height)};
    Color background = BackdropAt(platform::render::kClearColor, whole, p.y);
    for (std::size_t i = 0; i < text; ++i) {
        const DrawCommand& command = list[i];
        if (command.kind == DrawKind::Text || command.color.a <= 0) continue;
        bool covers =
            command.kind == DrawKind::Disc ? DiscCovers(command, p) : RectangleCovers(command, p);
        if (!covers) continue;
        // A backdrop replaces all beneath it and its alpha is not used; other shapes blend with
        // theirs.
        background = command.backdrop ? BackdropAt(command.color, command.rect, p.y)
                                      : Over(command.color, background);
    }
    return background;
}

}  // namespace

double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Ratio(Color a, Color b) {
    double la = Luminance(a), lb = Luminance(b);
    // The 0.05 keeps the divisor above zero and sets the top of the scale: 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Over(Color top, Color under) {
    float a = std::clamp(top.a, 0.0f, 1.0f);
    return {under.r + (top.r - under.r) * a, under.g + (top.g - under.g) * a,
            under.b + (top.b - under.b) * a, 1};
}

bool IsLarge(float fontPixels, bool bold, int screenWidth) {
    // On a 1080-pixel screen, 67 pixels become 24.2 and are large, while 66 become 23.8 and are
    // not.
    float phonePixels = fontPixels * kPhoneWidth / static_cast<float>(screenWidth);
    return phonePixels >= kLargePixels || (bold && phonePixels >= kLargeBoldPixels);
}

std::vector<JudgedText> JudgeTexts(const std::vector<DrawCommand>& list, platform::Screen screen) {
    std::vector<JudgedText> judged;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& command = list[i];
        if (command.kind != DrawKind::Text || command.color.a <= 0) continue;
        Vec2 centre = command.rect.Centre();
        // A centre exactly on the screen's edge is still judged.
        if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(screen.width) ||
            centre.y > static_cast<float>(screen.height))
            continue;
        JudgedText text;
        text.text = command.text;
        text.background = BackgroundAt(list, i, centre, screen);
        text.ink = Over(command.color, text.background);
        text.ratio = Ratio(text.ink, text.background);
        text.needed =
            IsLarge(command.fontPixels, command.bold, screen.width) ? kLargeRatio : kNormalRatio;
        judged.push_back(std::move(text));
    }
    return judged;
}

}  // namespace contrast
