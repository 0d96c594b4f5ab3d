#include "scene/result_stars.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "board/result_dialog.h"

namespace scene {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

constexpr Color kLit{1.0f, 0.79f, 0.2f, 1};
constexpr Color kUnlit{0.25f, 0.28f, 0.36f, 1};
// A star's inner corners lie this far out, as a share of its points: a full, friendly star.
constexpr float kInner = 0.5f;
// Rows this tall are finer than the eye sees on a phone; each overlaps the next so no seam shows
// between them, and the colours are opaque, so the overlaps do not show either.
constexpr float kRow = 2;
constexpr float kOverlap = 1;

// The middle star is larger and a little higher, as the best of the three.
struct StarPlace {
    Vec2 at;
    float radius;
};
constexpr StarPlace kPlaces[board::kMaxStars] = {
    {{-150, -12}, 56}, {{0, 10}, 72}, {{150, -12}, 56}};

std::vector<Vec2> Corners(float radius) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        float a = (90.0f + 36.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180;
        float r = i % 2 == 0 ? radius : radius * kInner;
        corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return corners;
}

// The star's rows as bars: where each row's middle line crosses the star's edges.
void AddBars(platform::Scene& scene, const GameObject& drawing, float radius, Color color) {
    const std::vector<Vec2> corners = Corners(radius);
    auto [low, high] = std::minmax_element(corners.begin(), corners.end(),
                                           [](Vec2 a, Vec2 b) { return a.y < b.y; });
    const float bottom = low->y, top = high->y;
    const int rows = static_cast<int>(std::ceil((top - bottom) / kRow));
    const float height = (top - bottom) / static_cast<float>(rows);
    int n = 0;
    for (int row = 0; row < rows; ++row) {
        float y = top - height * (static_cast<float>(row) + 0.5f);
        std::vector<float> crossings;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
            if ((a.y <= y) == (b.y <= y)) continue;
            crossings.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            float left = crossings[i], right = crossings[i + 1];
            GameObject bar = scene.Create("Bar" + std::to_string(++n), drawing);
            bar.SetLocalPosition({(left + right) / 2, y, 0});
            bar.SetSize({right - left, height + kOverlap});
            // Bars let clicks through to the card.
            bar.AddImage({"", color, false});
        }
    }
}

}  // namespace

void AddResultStars(platform::Scene& scene, const GameObject& mark) {
    for (int i = 0; i < board::kMaxStars; ++i) {
        const StarPlace& place = kPlaces[i];
        GameObject star = scene.Create(board::StarName(i), mark);
        star.SetLocalPosition({place.at.x, place.at.y, 0});
        for (auto [name, color] : {std::pair{board::kStarUnlit, kUnlit}, {board::kStarLit, kLit}})
            AddBars(scene, scene.Create(name, star), place.radius, color);
    }
}

}  // namespace scene
