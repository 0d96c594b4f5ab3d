#pragma once

#include <string>
#include <vector>

#include "platform/draw/draw_list.h"

// Text contrast as a reader meets it: each text's colour against what is painted behind it,
// judged by the sRGB luminance ratio that readable text needs.
namespace contrast {

// Relative luminance of an opaque sRGB colour, 0 (black) to 1 (white).
double Luminance(platform::Color c);
// From 1 (the same luminance) to 21 (black against white), either order.
double Ratio(platform::Color a, platform::Color b);
// `top` painted over opaque `under` with its own alpha: the opaque colour that shows.
platform::Color Over(platform::Color top, platform::Color under);

// Font sizes are judged as a 390-pixel-wide phone shows them: at least 24 pixels, or 18.7 bold,
// is large text, which reads at a lower ratio.
bool IsLarge(float fontPixels, bool bold, int screenWidth);

struct JudgedText {
    std::string text;
    platform::Color ink;         // the text's colour as it shows, opaque
    platform::Color background;  // what shows behind the text's centre
    double ratio = 0;
    double needed = 0;  // the least ratio that reads at its size
};

// Every text of `list` whose centre lies on the screen, in paint order.
std::vector<JudgedText> JudgeTexts(const std::vector<platform::render::DrawCommand>& list,
                                   platform::Screen screen);

}  // namespace contrast
