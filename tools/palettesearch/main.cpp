// Searches for pair colours that stay apart for every kind of colour vision: the smallest
// CIEDE2000 difference (platform/draw/colour_vision.h) of the first 8 colours and the board's
// background, and of all 12, as large as it gets. The game never runs this; its result is
// written into the game's colour table by hand.
//
// Usage: palettesearch [--seed N] [--restarts N]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/draw/colour_vision.h"
#include "platform/draw/draw_list.h"

namespace {

using colourvision::Rgb;

constexpr int kColours = 12;
constexpr int kFirst = 8;  // the most pairs a board has today
constexpr double kWantFirst = 20, kWantAll = 15;
constexpr int kLevels = 16;  // sRGB steps of 17 out of 255
// The inks of the number labels and symbols on a dot, and the brightness that picks between
// them: a colour is kept only when the ink it gets reads on it as small text must.
constexpr Rgb kDarkInk{0.08, 0.09, 0.12};
constexpr Rgb kLightInk{1, 1, 1};
constexpr double kLightDot = 0.5;
constexpr double kInkRatio = 4.5;
// Dots read as coloured lights on the dark board: none dim, none greyish but white.
constexpr double kLeastLightness = 25, kLeastChroma = 15, kWhiteLightness = 92;

double Luminance(Rgb c) {
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

bool InkReads(Rgb c) {
    bool light = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b > kLightDot;
    double dot = Luminance(c), ink = Luminance(light ? kDarkInk : kLightInk);
    return (std::max(dot, ink) + 0.05) / (std::min(dot, ink) + 0.05) >= kInkRatio;
}

struct Candidates {
    std::vector<Rgb> colours;
    std::vector<float> apart;       // pairwise smallest difference, n by n
    std::vector<float> background;  // each against the background
    float At(int i, int j) const { return apart[std::size_t(i) * colours.size() + j]; }
};

Candidates MakeCandidates(Rgb background) {
    Candidates c;
    for (int r = 0; r < kLevels; ++r)
        for (int g = 0; g < kLevels; ++g)
            for (int b = 0; b < kLevels; ++b) {
                Rgb colour{r / 15.0, g / 15.0, b / 15.0};
                colourvision::Lab lab = colourvision::ToLab(colour);
                bool vivid = std::hypot(lab.a, lab.b) >= kLeastChroma || lab.l >= kWhiteLightness;
                if (InkReads(colour) && lab.l >= kLeastLightness && vivid)
                    c.colours.push_back(colour);
            }
    const std::size_t n = c.colours.size();
    std::vector<colourvision::Lab> seen[4];
    for (int v = 0; v < 4; ++v)
        for (const Rgb& colour : c.colours)
            seen[v].push_back(
                colourvision::ToLab(colourvision::Simulate(colour, colourvision::kVisions[v])));
    c.apart.assign(n * n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            double d = INFINITY;
            for (int v = 0; v < 4; ++v)
                d = std::min(d, colourvision::Ciede2000(seen[v][i], seen[v][j]));
            c.apart[i * n + j] = c.apart[j * n + i] = float(d);
        }
        Rgb pair[1] = {c.colours[i]};
        c.background.push_back(float(colourvision::SmallestDifference(pair, background)));
    }
    return c;
}

// Both aims as one number: the worse of the two, as a share of what it must reach.
double Score(const Candidates& c, const std::vector<int>& set) {
    double first = INFINITY, all = INFINITY;
    for (int i = 0; i < kColours; ++i) {
        double d = c.background[set[i]];
        for (int j = 0; j < i; ++j)
            d = std::min(d, double(c.At(set[i], set[j])));
        all = std::min(all, d);
        if (i < kFirst) first = std::min(first, d);
    }
    return std::min(first / kWantFirst, all / kWantAll) + 1e-3 * (first + all);
}

std::string Hex(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", int(std::lround(c.r * 255)),
                  int(std::lround(c.g * 255)), int(std::lround(c.b * 255)));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned seed = 1;
    int restarts = 40;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--seed") seed = unsigned(std::atoi(argv[i + 1]));
        if (flag == "--restarts") restarts = std::atoi(argv[i + 1]);
    }
    const platform::Color clear = platform::render::kClearColor;
    const Rgb background{clear.r, clear.g, clear.b};
    Candidates c = MakeCandidates(background);
    const int n = int(c.colours.size());
    std::mt19937 random(seed);
    std::vector<int> best;
    double bestScore = -1;
    for (int restart = 0; restart < restarts; ++restart) {
        std::vector<int> set(kColours);
        for (int& k : set)
            k = int(random() % unsigned(n));
        double score = Score(c, set);
        // Replace one colour at a time by the candidate that helps most, until none helps.
        for (bool better = true; better;) {
            better = false;
            for (int k = 0; k < kColours; ++k) {
                int keep = set[k];
                for (int candidate = 0; candidate < n; ++candidate) {
                    set[k] = candidate;
                    double s = Score(c, set);
                    if (s > score + 1e-9) {
                        score = s;
                        keep = candidate;
                        better = true;
                    }
                }
                set[k] = keep;
            }
        }
        if (score > bestScore) {
            bestScore = score;
            best = set;
        }
    }
    std::vector<Rgb> palette;
    for (int k : best)
        palette.push_back(c.colours[k]);
    for (const Rgb& colour : palette)
        std::printf("%s  {%.4ff, %.4ff, %.4ff}\n", Hex(colour).c_str(), colour.r, colour.g,
                    colour.b);
    std::printf("first 8: %.2f  all 12: %.2f\n",
                colourvision::SmallestDifference({palette.data(), kFirst}, background),
                colourvision::SmallestDifference(palette, background));
}
