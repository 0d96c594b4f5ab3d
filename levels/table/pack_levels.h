#pragma once

#include <string>

namespace levels {

// The stored level that display level `displayLevel` (1 ...) of pack `pack` (1 ... 8) opens;
// -1 for a pack number without stored levels.
int StoredLevelOf(int pack, int displayLevel);

// The smallest and largest board the pack's levels are played on.
struct PackSizes {
    int smallest = 0;
    int largest = 0;
};
PackSizes SizesOf(int pack);

// What a pack offers, under its name: its board sizes and its difficulty word, "5×5–8×8 · Easy"
// or "7×7 · Medium". Empty for a pack number without levels.
std::string AboutPack(int pack);

}  // namespace levels
