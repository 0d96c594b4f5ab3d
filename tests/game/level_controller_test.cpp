/*
 * Checks how a pack and its displayed level map to one of 600 stored levels, and what loading that
 * level does to the labels, preferences, caption colour and next button. The fixture starts a game
 * and brings the board to the front. Its Load helper stores the pack and displayed level, converts
 * them to a stored number and loads it, after which the tests read the results from the scene and
 * the controller. Numbers outside the valid ranges are tried as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/headless/headless_host.h"
#include "scene/game.h"

namespace {

struct OnBoard : ::testing::Test {
    OnBoard() : game(host, {}) {
        game.Start();
        game.objects.HomeScene.SetActive(false);
        game.objects.BoardObject.SetActive(true);
        game.objects.BoardScene.SetActive(true);
        game.RunFrame(1.0f / 60);
    }
    // LoadLevel takes no arguments, so everything it depends on is set first. Load(3, 17) selects
    // stored level 47, while the caption reads "Level 17".
    void Load(int pack, int displayLevel) {
        game.Prefs().SetInt("PackNo", pack);
        game.Prefs().SetInt("DisplayLevelNo", displayLevel);
        game.levels.SetLevel(game.levels.GetOriginalLevelNo(pack, displayLevel));
        game.levels.LoadLevel();
    }
    std::string Label(const char* name) { return game.Runtime().GetScene().Find(name).Text().text; }
    platform::headless::HeadlessHost host;
    game::Game game;
};

TEST_F(OnBoard, PackPositionsMapToStoredLevels) {
    struct Case {
        int pack, level, stored;
    };
    // Stored levels lie in bands of 150, and a sixty-level pack takes fifteen from each: pack 1
    // goes from 15 to 151 at its level 16 and ends at 451 + 14 = 465. Pack 3 runs straight through
    // from 31, so its level 45 is 31 + 44 = 75. Packs 0 and 9 do not exist and give -1.
    const Case cases[] = {{1, 1, 1},    {1, 15, 15},  {1, 16, 151}, {1, 60, 465}, {8, 1, 16},
                          {8, 15, 30},  {8, 16, 166}, {8, 60, 480}, {2, 1, 136},  {2, 60, 600},
                          {7, 1, 121},  {7, 60, 585}, {3, 1, 31},   {3, 90, 120}, {4, 20, 200},
                          {6, 90, 570}, {0, 1, -1},   {9, 1, -1},   {3, 45, 75}};
    for (const Case& c : cases)
        EXPECT_EQ(game.levels.GetOriginalLevelNo(c.pack, c.level), c.stored)
            << "pack " << c.pack << " level " << c.level;
    std::set<int> seen;
    for (int pack = 1; pack <= 8; ++pack)
        for (int level = 1; level <= game.levels.GetMaxPackLevel(pack); ++level)
            seen.insert(game.levels.GetOriginalLevelNo(pack, level));
    // Four packs of 60 and four of 90 make 600 calls. With 600 different results from 1 to 600,
    // every stored level belongs to exactly one pack position.
    EXPECT_EQ(seen.size(), 600u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 600);
    for (int pack : {1, 2, 7, 8})
        EXPECT_EQ(game.levels.GetMaxPackLevel(pack), 60);
    for (int pack : {3, 4, 5, 6})
        EXPECT_EQ(game.levels.GetMaxPackLevel(pack), 90);
    EXPECT_EQ(game.levels.GetMaxPackLevel(9), 0);
    EXPECT_EQ(game.levels.GetMaxPackLevel(10), 0);
}

TEST_F(OnBoard, LoadingSetsRecordLabelsAndCaption) {
    Load(3, 17);
    EXPECT_EQ(game.levels.GetLevelNo(), 47);
    EXPECT_EQ(game.Prefs().GetInt("Levels"), 47);
    EXPECT_EQ(Label("LevelText"), "Level 17");
    EXPECT_EQ(Label("Move"), "Moves: 0");
    EXPECT_EQ(Label("Best"), "Best: 5");
    Load(1, 31);  // stored level 301
    EXPECT_EQ(game.levels.GetTotalRow(), 7);
    EXPECT_EQ(Label("Best"), "Best: 7");
    Load(1, 1);
    const auto& dots = game.levels.GetDotPosition();
    ASSERT_EQ(dots.size(), 5u);
    EXPECT_EQ(dots[0], (LevelController::Pair{1, 17}));
    EXPECT_EQ(dots[4], (LevelController::Pair{19, 25}));
}

TEST_F(OnBoard, CaptionColourShowsTheMark) {
    struct Case {
        int mark;
        platform::Color colour;
    };
    // Mark 1 is green and 2 is yellow; any other value, such as 7, falls back to white.
    for (const Case& c : {Case{1, {0, 1, 0, 1}}, Case{2, {1, 235.0f / 255, 4.0f / 255, 1}},
                          Case{0, {1, 1, 1, 1}}, Case{7, {1, 1, 1, 1}}}) {
        game.Prefs().SetInt("P1L2", c.mark);
        Load(1, 2);
        EXPECT_EQ(game.objects.LevelText.Text().color, c.colour) << "mark " << c.mark;
    }
    // In a timed run the caption stays white even though the level has mark 1.
    game.Prefs().SetInt("TimeTrack", 1);
    game.Prefs().SetInt("P1L2", 1);
    Load(1, 2);
    EXPECT_EQ(game.objects.LevelText.Text().color, (platform::Color{1, 1, 1, 1}));
}

TEST_F(OnBoard, LastLevelDisablesNextButtonAndBeyondIsIgnored) {
    platform::Button& next = game.objects.NextButtonBoard.GetButton();
    Load(2, 59);
    EXPECT_TRUE(next.enabled);
    Load(2, 60);
    EXPECT_FALSE(next.enabled);
    // Enabled by hand because loading 599 does not do it; the check below shows only that the load
    // does not disable it again.
    next.enabled = true;
    Load(2, 59);  // 599 leaves the button as it was
    EXPECT_TRUE(next.enabled);
    // SetLevel takes 601 without complaint and LoadLevel ignores it, so the preference and the row
    // count still belong to level 599.
    game.levels.SetLevel(601);
    game.levels.LoadLevel();
    EXPECT_EQ(game.Prefs().GetInt("Levels"), 599);
    EXPECT_EQ(game.levels.GetTotalRow(), 8);
}

TEST_F(OnBoard, LookupOutsideItsBandGivesEmptyPairs) {
    // The five-by-five band is 1 to 150, so these are the nearest numbers outside it. The lookup
    // still yields five pairs, each {0, 0}, not an empty list.
    for (int level : {0, 151}) {
        game.levels.SetLevel(level);
        game.levels.Set5by5Level();
        EXPECT_EQ(game.levels.GetTotalRow(), 5);
        ASSERT_EQ(game.levels.GetDotPosition().size(), 5u);
        for (const auto& pair : game.levels.GetDotPosition())
            EXPECT_EQ(pair, (LevelController::Pair{0, 0}));
    }
}

// The standard palette keeps the stored levels' eight colours; every entry after them is opaque
// and new, so no pair of a larger board draws invisible or as another pair.
TEST_F(OnBoard, StandardPaletteKeepsItsColoursAndFillsEveryEntry) {
    const auto& colours = game.levels.GetColorMapping();
    EXPECT_EQ(colours[0], (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(colours[3], (platform::Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(colours[6], (platform::Color{0.5f, 0.5f, 0.5f, 1}));
    std::set<std::tuple<float, float, float, float>> distinct;
    for (const platform::Color& c : colours) {
        EXPECT_EQ(c.a, 1);
        distinct.insert({c.r, c.g, c.b, c.a});
    }
    EXPECT_EQ(distinct.size(), colours.size());
}

}  // namespace
