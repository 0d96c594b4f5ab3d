#pragma once

#include <span>

// How far apart colours look, to people with full colour vision and to people with each of the
// three kinds of dichromacy: the measure a palette of pair colours is chosen by.
namespace colourvision {

// sRGB, each channel 0 to 1.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

// CIELAB under the D65 white.
struct Lab {
    double l = 0, a = 0, b = 0;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                      Vision::Tritanopia};

Lab ToLab(Rgb colour);
// The colour as a dichromat of that kind sees it, at full severity, still sRGB.
Rgb Simulate(Rgb colour, Vision vision);
// The CIEDE2000 colour difference.
double Ciede2000(Lab first, Lab second);

// The smallest difference between any two of `colours` and `background`, in any of the visions:
// the pair someone is likeliest to mistake.
double SmallestDifference(std::span<const Rgb> colours, Rgb background);

}  // namespace colourvision
