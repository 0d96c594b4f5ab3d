#pragma once

#include <string>

// The two store pages the game can open. These defaults are the one place the links are set.
struct StoreLinks {
    // The game's own page, where the player can rate it; the invite message carries it too.
    std::string GameStorePage = "https://apps.example.com/store/dotlink";
    // The page that lists the maker's games.
    std::string MakerStorePage = "https://apps.example.com/store/developer/velmora";
};
