/*
 * Reads the level table's text into records and writes records back in the same form. Parsing cuts
 * the text into lines, each line at its tabs and each pair at its dash, all as views into the
 * caller's text, and only the numbers are copied out. The first problem ends the parse, and the
 * result then holds an error with file and line but no records.
 */
#include "levels/table/level_tsv.h"

#include <charconv>
#include <set>

namespace levels {

namespace {

// Keeps empty pieces, so there is one piece more than there are separators: "1-" gives "1" and "",
// and empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// Plain decimal digits only; no sign, no spaces.
bool ParseNumber(std::string_view text, int& value) {
    value = 0;
    // Six digits reach 999999 at most, which fits the int, so from_chars below can't overflow.
    if (text.empty() || text.size() > 6) return false;
    if (text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return true;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The problem with one line, or an empty string.
std::string CheckLine(std::string_view line, int expectedLevel, LevelRecord& record) {
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() < 2) return "expected TAB-separated fields: level, size, pairs";
    int level = 0, size = 0;
    if (!ParseNumber(fields[0], level)) {
        return "level number " + Quoted(fields[0]) + " is not a number";
    }
    // Has to come before the band is used: BandSizeOf clamps its argument, so it would give a
    // plausible size even for a level outside the table.
    if (level != expectedLevel) {
        return "level " + std::to_string(level) + " out of order, expected level " +
               std::to_string(expectedLevel);
    }
    const int bandSize = BandSizeOf(level);
    if (!ParseNumber(fields[1], size)) {
        return "board size " + Quoted(fields[1]) + " is not a number";
    }
    if (size != bandSize) {
        return "board size " + std::to_string(size) + ", but level " + std::to_string(level) +
               " lies in the " + std::to_string(bandSize) + " x " + std::to_string(bandSize) +
               " band";
    }
    const int pairCount = static_cast<int>(fields.size()) - 2;
    if (pairCount != bandSize) {
        return std::to_string(pairCount) + " pairs, expected " + std::to_string(bandSize);
    }
    // Filled before the pairs are checked, so the caller may use the record only when the returned
    // text is empty.
    record = LevelRecord{level, size, {}};
    // One set for the whole line: it catches a box shared by two pairs as well as a pair that
    // joins a box to itself, such as 7-7.
    std::set<int> used;
    for (int p = 0; p < pairCount; ++p) {
        const std::string_view text = fields[static_cast<std::size_t>(p) + 2];
        const std::vector<std::string_view> ends = Split(text, '-');
        int first = 0, second = 0;
        const std::string where = "pair " + std::to_string(p) + " " + Quoted(text);
        if (ends.size() != 2 || !ParseNumber(ends[0], first) || !ParseNumber(ends[1], second)) {
            return where + " is not two box numbers joined by '-'";
        }
        for (int box : {first, second}) {
            // On a 5 x 5 board, boxes 1 to 25 pass; 0 and 26 are refused.
            if (box < 1 || box > bandSize * bandSize) {
                return where + ": box " + std::to_string(box) + " is not on the board (1 to " +
                       std::to_string(bandSize * bandSize) + ")";
            }
            if (!used.insert(box).second) {
                return where + ": box " + std::to_string(box) + " already holds a dot";
            }
        }
        record.pairs[static_cast<std::size_t>(p)] = {first, second};
    }
    return {};
}

}  // namespace

ParsedTable ParseLevelTable(std::string_view text, std::string_view fileName) {
    ParsedTable table;
    // Drops the records read so far, so a caller gets either the full table or an error, not a
    // part of the table.
    const auto fail = [&](int line, const std::string& what) {
        table.records.clear();
        table.error = std::string(fileName) + ":" + std::to_string(line) + ": " + what;
        return table;
    };
    // Split would turn the final newline into an extra empty line. Only one is removed, so a blank
    // line after it is still reported.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const std::vector<std::string_view> lines =
        text.empty() ? std::vector<std::string_view>{} : Split(text, '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        // Must precede CheckLine: a line for level 601 could pass there, because BandSizeOf clamps
        // it into the last band.
        if (lineNumber > kMaxLevel)
            return fail(lineNumber, "more than " + std::to_string(kMaxLevel) + " levels");
        LevelRecord record{};
        const std::string problem = CheckLine(lines[i], lineNumber, record);
        if (!problem.empty()) return fail(lineNumber, problem);
        table.records.push_back(record);
    }
    if (table.records.size() != static_cast<std::size_t>(kMaxLevel)) {
        return fail(static_cast<int>(lines.size()) + 1,
                    "the table ends after " + std::to_string(lines.size()) + " levels, expected " +
                        std::to_string(kMaxLevel));
    }
    return table;
}

// record.size bounds the index into pairs, so it must not exceed kMaxPairs.
std::string FormatLevelLine(const LevelRecord& record) {
    std::string line = std::to_string(record.level) + "\t" + std::to_string(record.size);
    for (int p = 0; p < record.size; ++p) {
        const Pair& pair = record.pairs[static_cast<std::size_t>(p)];
        line += "\t" + std::to_string(pair.first) + "-" + std::to_string(pair.second);
    }
    return line;
}

// The last line gets a newline too, which ParseLevelTable takes off again.
std::string FormatLevelTable(std::span<const LevelRecord> records) {
    std::string text;
    for (const LevelRecord& record : records)
        text += FormatLevelLine(record) + "\n";
    return text;
}

}  // namespace levels
