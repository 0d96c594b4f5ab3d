#pragma once

#include <array>
#include <string_view>

namespace levels {

// The eight packs in home-screen order: pack number p is kPacks[p - 1]. Together they offer
// every stored level once.
struct Pack {
    std::string_view name;
    int size;  // levels in the pack
};
inline constexpr std::array<Pack, 8> kPacks = {{{"Easy", 60},
                                                {"Extreme", 60},
                                                {"5 * 5 connect", 90},
                                                {"6 * 6 connect", 90},
                                                {"7 * 7 connect", 90},
                                                {"8 * 8 connect", 90},
                                                {"All in one", 60},
                                                {"Mix collection", 60}}};

// How hard each pack plays, in kPacks' order, in the words endless play uses for its bands: the
// band (levels::BoardSize::packCuts of each level's size) that holds most of the pack's levels, or
// "Mixed" when none holds two in three. A unit test measures the stored levels against it.
inline constexpr std::array<std::string_view, kPacks.size()> kPackDifficulty = {
    {"Easy", "Hard", "Easy", "Mixed", "Medium", "Medium", "Medium", "Easy"}};

}  // namespace levels
