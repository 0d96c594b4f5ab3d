/*
 * Checks the text form of the level table in both directions. The compiled table is formatted
 * once, and that text is parsed back, compared with the file in the source tree, and damaged one
 * line at a time to see which error the parser reports. Most error cases therefore differ from a
 * valid table in a single place.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "levels/table/level_table.h"
#include "levels/table/level_tsv.h"

namespace levels {
namespace {

// Formatted on first use and shared by the tests, so callers that edit the text work on a copy.
const std::string& CommittedText() {
    static const std::string text = FormatLevelTable(AllLevels());
    return text;
}

// The committed table with line `line` (1-based) replaced.
std::string WithLine(int line, const std::string& replacement) {
    std::string text = CommittedText();
    std::size_t start = 0;
    // Each step moves just past one line break. The break that ends the replaced line stays, so
    // later lines keep their numbers.
    for (int i = 1; i < line; ++i)
        start = text.find('\n', start) + 1;
    const std::size_t end = text.find('\n', start);
    return text.replace(start, end - start, replacement);
}

TEST(LevelTsv, RoundTripsTheCompiledTable) {
    const ParsedTable parsed = ParseLevelTable(CommittedText(), "t.tsv");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.records.size(), 600u);
    // This form of std::equal takes its length from the parsed records alone, so the size check
    // above has to come first.
    EXPECT_TRUE(std::equal(parsed.records.begin(), parsed.records.end(), AllLevels().begin()));
    EXPECT_EQ(FormatLevelLine(AllLevels()[0]), "1\t5\t1-17\t2-10\t8-11\t9-20\t19-25");
}

// The build packs the table into bytes; unpacked, it is the committed file line for line.
TEST(LevelTsv, CompiledTableIsTheCommittedFile) {
    // Binary mode keeps line endings as they are stored; a translated CR LF would otherwise go
    // unnoticed on Windows.
    std::ifstream file(std::string(DOTLINK_SOURCE_DIR) + "/levels/levels.tsv", std::ios::binary);
    ASSERT_TRUE(file) << "levels/levels.tsv";
    const std::string committed{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(CommittedText(), committed);
}

TEST(LevelTsv, NamesTheFileTheLineAndTheFault) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Starts with a TAB and leaves out the level and size. "8" + tail thus lacks a size, yet the
    // wrong level number must be reported first.
    const std::string tail = "\t1-2\t3-4\t5-6\t7-8\t9-10";
    const std::vector<Case> cases = {
        {WithLine(7, "8" + tail), "levels.tsv:7: level 8 out of order, expected level 7"},
        {WithLine(7, "x\t5" + tail), "levels.tsv:7: level number 'x' is not a number"},
        {WithLine(7, "7\t6" + tail),
         "levels.tsv:7: board size 6, but level 7 lies in the 5 x 5 band"},
        {WithLine(7, "7\t5\t1-2\t3-4\t5-6\t7-8"), "levels.tsv:7: 4 pairs, expected 5"},
        {WithLine(7, "7\t5\t1-2\t3-4\t5:6\t7-8\t9-10"),
         "levels.tsv:7: pair 2 '5:6' is not two box numbers joined by '-'"},
        {WithLine(7, "7\t5\t1-2\t3-4\t5-6\t7--8\t9-10"),
         "levels.tsv:7: pair 3 '7--8' is not two box numbers joined by '-'"},
        {WithLine(7, "7\t5\t1-2\t3-4\t5-26\t7-8\t9-10"),
         "levels.tsv:7: pair 2 '5-26': box 26 is not on the board (1 to 25)"},
        {WithLine(7, "7\t5\t1-2\t3-4\t5-0\t7-8\t9-10"),
         "levels.tsv:7: pair 2 '5-0': box 0 is not on the board (1 to 25)"},
        {WithLine(7, "7\t5\t1-2\t3-4\t5-6\t7-8\t9-4"),
         "levels.tsv:7: pair 4 '9-4': box 4 already holds a dot"},
        {WithLine(7, "7\t5\t1-1\t3-4\t5-6\t7-8\t9-10"),
         "levels.tsv:7: pair 0 '1-1': box 1 already holds a dot"},
        {WithLine(7, "7 5 1-2"), "levels.tsv:7: expected TAB-separated fields"},
        {WithLine(7, "7\t5" + tail + "\r"), "levels.tsv:7: pair 4 '9-10\r'"},
        {WithLine(600, ""), "levels.tsv:600: expected TAB-separated fields"},
        {CommittedText().substr(0, CommittedText().rfind('\n', CommittedText().size() - 2) + 1),
         "levels.tsv:600: the table ends after 599 levels, expected 600"},
        {CommittedText() + "601\t8\n", "levels.tsv:601: more than 600 levels"},
        {"", "levels.tsv:1: the table ends after 0 levels, expected 600"},
    };
    for (const Case& c : cases) {
        const ParsedTable parsed = ParseLevelTable(c.text, "levels/levels.tsv");
        // Finding the text at position 0 makes this a prefix test, so a case may give only the
        // start of a message, as the one with '\r' does.
        EXPECT_EQ(parsed.error.rfind("levels/" + c.error, 0), 0u) << parsed.error;
        // An error discards the good lines too: after 599 valid levels the result is still empty.
        EXPECT_TRUE(parsed.records.empty());
    }
}

}  // namespace
}  // namespace levels
