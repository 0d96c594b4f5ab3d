#include "scene/help_icons.h"

#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace scene {

namespace {

using platform::GameObject;
using platform::Vec2;

// A mark centred at `at` of size `size`, in the button's reference pixels.
struct Mark {
    Vec2 at;
    Vec2 size;
};

constexpr float kStroke = 9;   // the width of an icon's lines
constexpr float kDotStep = 6;  // dots along a curve overlap into one smooth line

Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
    float a = degrees * std::numbers::pi_v<float> / 180;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

void Dot(std::vector<Mark>& marks, Vec2 at, float size = kStroke) {
    marks.push_back({at, {size, size}});
}

// An arc from one angle to another (degrees, counter-clockwise positive) as overlapping dots.
void Arc(std::vector<Mark>& marks, Vec2 centre, float radius, float from, float to) {
    float length = std::fabs(to - from) * std::numbers::pi_v<float> / 180 * radius;
    int steps = std::max(1, static_cast<int>(std::ceil(length / kDotStep)));
    for (int i = 0; i <= steps; ++i)
        Dot(marks, OnCircle(centre, radius, from + (to - from) * static_cast<float>(i) / steps));
}

// A straight line as overlapping dots; an upright or level one is a single bar.
void Line(std::vector<Mark>& marks, Vec2 a, Vec2 b) {
    if (a.x == b.x || a.y == b.y) {
        marks.push_back({{(a.x + b.x) / 2, (a.y + b.y) / 2},
                         {std::fabs(a.x - b.x) + kStroke, std::fabs(a.y - b.y) + kStroke}});
        return;
    }
    float length = std::hypot(b.x - a.x, b.y - a.y);
    int steps = std::max(1, static_cast<int>(std::ceil(length / kDotStep)));
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        Dot(marks, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
}

// An open arrowhead whose tip points along `degrees`.
void Arrowhead(std::vector<Mark>& marks, Vec2 tip, float degrees) {
    constexpr float kWing = 19;
    Line(marks, tip, OnCircle(tip, kWing, degrees + 180 - 45));
    Line(marks, tip, OnCircle(tip, kWing, degrees + 180 + 45));
}

// A path that turns back: along the top to the left, round on the right.
std::vector<Mark> UndoMarks() {
    std::vector<Mark> marks;
    Vec2 centre{10, -5};
    float r = 25;
    Arc(marks, centre, r, 90, -90);
    Line(marks, {centre.x, centre.y - r}, {-18, centre.y - r});
    Line(marks, {centre.x, centre.y + r}, {-30, centre.y + r});
    Arrowhead(marks, {-30, centre.y + r}, 180);
    return marks;
}

// Back to the start: a bar with two arrowheads running into it. A circular arrow would read as
// "redo" beside the undo arrow.
std::vector<Mark> RestartMarks() {
    std::vector<Mark> marks;
    Line(marks, {-25, -21}, {-25, 21});
    Arrowhead(marks, {-7, 0}, 180);
    Arrowhead(marks, {17, 0}, 180);
    return marks;
}

// A light bulb with its rays.
std::vector<Mark> HintMarks() {
    std::vector<Mark> marks;
    Vec2 glass{0, 10};
    Dot(marks, glass, 50);
    marks.push_back({{0, -21}, {25, 10}});
    marks.push_back({{0, -33}, {16, 9}});
    for (float degrees : {90.0f, 30.0f, 150.0f})
        Dot(marks, OnCircle(glass, 39, degrees), 9);
    return marks;
}

struct IconArt {
    std::string_view button;
    std::vector<Mark> (*marks)();
};

constexpr IconArt kIcons[] = {
    {kUndoButton, UndoMarks}, {kRestartButton, RestartMarks}, {kHintButton, HintMarks}};

}  // namespace

void AddHelpIcon(platform::Scene& scene, const GameObject& button) {
    GameObject icon = scene.Create("Icon", button);
    for (const IconArt& art : kIcons) {
        if (art.button != button.Name()) continue;
        int n = 0;
        for (const Mark& mark : art.marks()) {
            GameObject part = scene.Create("Mark" + std::to_string(++n), icon);
            part.SetLocalPosition({mark.at.x, mark.at.y, 0});
            part.SetSize(mark.size);
            // Marks let clicks through to their button.
            part.AddImage({"", kHelpIconColor, false});
        }
    }
}

}  // namespace scene
