#pragma once

#include <string>

// The text a player shares after solving a daily level: two short lines that read in any chat
// and give nothing of the level away, so a friend can still play the same day's level.
struct DailyResult {
    int date = 0;  // yyyymmdd
    int size = 0;
    int moves = 0;
    int best = 0;
    bool hinted = false;
    int streak = 0;
};

// "dotlink daily 2026-12-25 · 6×6" and, below it, a square per colour of the best count, a
// different one per extra move (a few at most), a bulb for a hint, the counts and the streak
// (left out while it is 0).
std::string DailyResultText(const DailyResult& result);
