/*
 * Scores a set of colours by its closest pair under each kind of vision. SmallestDifference sends
 * every colour through Simulate and ToLab, then compares the results pairwise with Ciede2000. The
 * matrices work on linear light, so both conversions decode sRGB first, and Simulate encodes its
 * result again so that ToLab can take it like any other colour. Nothing is kept between calls.
 */
#include "platform/draw/colour_vision.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace colourvision {
namespace {

using Matrix = double[3][3];

// The dichromat simulations of Machado, Oliveira and Fernandes (2009) at severity 1, on linear
// RGB.
constexpr Matrix kProtanopia = {{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}};
constexpr Matrix kDeuteranopia = {{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}};
constexpr Matrix kTritanopia = {{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}};
// Linear sRGB to CIE XYZ, and the D65 white in XYZ.
constexpr Matrix kToXyz = {{0.4124564, 0.3575761, 0.1804375},
                           {0.2126729, 0.7151522, 0.0721750},
                           {0.0193339, 0.1191920, 0.9503041}};
// Matches the row sums of kToXyz up to rounding, so RGB white divides out to 1, 1, 1 and gets L
// 100 with a and b about 0.
constexpr double kWhite[3] = {0.95047, 1.0, 1.08883};

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ToEncoded(double c) {
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// `out` must not be the same array as `in`, since each row reads all of `in` after earlier rows
// have been written.
void Apply(const Matrix& m, const double in[3], double out[3]) {
    for (int row = 0; row < 3; ++row)
        out[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
}

double LabCurve(double t) {
    constexpr double kEdge = 216.0 / 24389.0;
    constexpr double kSlope = 24389.0 / 27.0;
    // The straight piece meets the cube root at kEdge, where both give 24/116, about 0.207. At 0
    // it gives 16/116, which makes black's L exactly 0 in ToLab.
    return t > kEdge ? std::cbrt(t) : (kSlope * t + 16) / 116;
}

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Hue angle in degrees, 0 to 360; 0 for a grey.
double Hue(double b, double a) {
    if (a == 0 && b == 0) return 0;
    double h = Degrees(std::atan2(b, a));
    // atan2 gives -180 to 180, so -90 becomes 270.
    return h < 0 ? h + 360 : h;
}

}  // namespace

Lab ToLab(Rgb colour) {
    const double linear[3] = {ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b)};
    double xyz[3];
    Apply(kToXyz, linear, xyz);
    double f[3];
    for (int i = 0; i < 3; ++i)
        f[i] = LabCurve(xyz[i] / kWhite[i]);
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

Rgb Simulate(Rgb colour, Vision vision) {
    const Matrix* m = vision == Vision::Protanopia     ? &kProtanopia
                      : vision == Vision::Deuteranopia ? &kDeuteranopia
                      : vision == Vision::Tritanopia   ? &kTritanopia
                                                       : nullptr;
    // Normal vision has no matrix; returning early also spares the colour the rounding of decoding
    // and encoding it.
    if (!m) return colour;
    const double linear[3] = {ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b)};
    double seen[3];
    Apply(*m, linear, seen);
    // The matrices reach a little outside the gamut: a screen shows the nearest colour it has.
    auto encoded = [](double c) { return ToEncoded(std::clamp(c, 0.0, 1.0)); };
    return {encoded(seen[0]), encoded(seen[1]), encoded(seen[2])};
}

// Sharma, Wu and Dalal's statement of the formula, step by step.
double Ciede2000(Lab first, Lab second) {
    constexpr double kPow25To7 = 6103515625.0;  // 25^7
    const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
    const double meanC7 = std::pow((c1 + c2) / 2, 7);
    // Stretches the a axis for weak colours: `g` is 0.5 when both are grey, about 0.15 at a mean
    // chroma of 25, and nears 0 for strong colours.
    const double g = 0.5 * (1 - std::sqrt(meanC7 / (meanC7 + kPow25To7)));
    const double a1 = (1 + g) * first.a, a2 = (1 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b), cp2 = std::hypot(a2, second.b);
    const double h1 = Hue(first.b, a1), h2 = Hue(second.b, a2);

    const double dL = second.l - first.l;
    const double dC = cp2 - cp1;
    double dh = 0;
    // A zero product means at least one colour is grey and has no hue to differ by, so `dh` stays
    // 0.
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 the plain difference is -340, which
        // becomes 20.
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

    const double meanL = (first.l + second.l) / 2;
    const double meanCp = (cp1 + cp2) / 2;
    double meanH = h1 + h2;
    // With a grey the sum stays unhalved: its hue is 0, so the sum is already the other colour's
    // hue. Otherwise the mean must lie on the shorter arc: 350 and 10 differ by more than 180 and
    // sum to 360, giving 0 rather than 180.
    if (cp1 * cp2 != 0) {
        if (std::fabs(h1 - h2) <= 180)
            meanH /= 2;
        else
            meanH = meanH < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) +
                     0.24 * std::cos(Radians(2 * meanH)) + 0.32 * std::cos(Radians(3 * meanH + 6)) -
                     0.20 * std::cos(Radians(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double meanCp7 = std::pow(meanCp, 7);
    const double rc = 2 * std::sqrt(meanCp7 / (meanCp7 + kPow25To7));
    const double l50 = (meanL - 50) * (meanL - 50);
    // Lightness differences count in full around L 50 and less towards black or white: at a mean
    // of 100 the divisor is about 1.75.
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * meanCp;
    const double sh = 1 + 0.015 * meanCp * t;
    // Ties chroma and hue differences together for strong blues: `dTheta` peaks at 30 where the
    // mean hue is 275 and fades quickly on either side, taking this term to 0.
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double SmallestDifference(std::span<const Rgb> colours, Rgb background) {
    std::vector<Rgb> all(colours.begin(), colours.end());
    all.push_back(background);
    // Stays infinite when `colours` is empty, as the background alone forms no pair.
    double smallest = INFINITY;
    std::vector<Lab> seen(all.size());
    for (Vision vision : kVisions) {
        // Each colour is converted once per vision, before the pair loop, and `seen` is
        // overwritten for the next one. A colour given twice, or equal to the background, brings
        // the result to 0.
        for (std::size_t i = 0; i < all.size(); ++i)
            seen[i] = ToLab(Simulate(all[i], vision));
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j)
                smallest = std::min(smallest, Ciede2000(seen[i], seen[j]));
    }
    return smallest;
}

}  // namespace colourvision
