#include "modes/daily_result_text.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kBestSquare = "\U0001F7E9";   // green, as a best-count mark
constexpr const char* kExtraSquare = "\U0001F7E8";  // yellow, as a more-moves mark
constexpr const char* kHintMark = "\U0001F4A1";     // a bulb, as the hint button
constexpr const char* kDot = " \u00b7 ";
// The squares stay one short line however many strokes went astray; the counts beside them
// say how many there were.
constexpr int kMostExtraSquares = 5;

std::string DateText(int yyyymmdd) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", yyyymmdd / 10000 % 10000,
                  yyyymmdd / 100 % 100, yyyymmdd % 100);
    return text;
}

std::string Repeated(const char* piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

}  // namespace

std::string DailyResultText(const DailyResult& result) {
    const std::string size = std::to_string(result.size);
    std::string text = "dotlink daily " + DateText(result.date) + kDot + size + "\u00d7" + size;
    text += "\n" + Repeated(kBestSquare, std::max(result.best, 0));
    text += Repeated(kExtraSquare, std::clamp(result.moves - result.best, 0, kMostExtraSquares));
    if (result.hinted) text += kHintMark;
    text += " " + std::to_string(result.moves) + "/" + std::to_string(result.best) + " moves";
    if (result.hinted) text += kDot + std::string("hint");
    if (result.streak > 0) text += kDot + std::string("streak ") + std::to_string(result.streak);
    return text;
}
