/*
 * Starts a whole game on a headless host and checks the state it comes up in: which screen shows,
 * the progress on the home tiles, the sound setting, and the scene objects that code looks up by
 * name. Most of the tests go through Started, which runs Start and then one frame; entries that
 * should affect the start are written to the preferences before Start. The last test turns to the
 * registry, which maps its fields to names and back and uses those names in its error messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "services/instance.h"

namespace {

using platform::GameObject;

// The host is declared before the game that is built on it, so it is also destroyed after it.
struct Started {
    explicit Started(int sound = 0) : game(host, {}) {
        // Zero writes no entry at all, so that case starts like a first run with empty
        // preferences.
        if (sound) game.Prefs().SetInt("Sound", sound);
        game.Start();
        game.RunFrame(1.0f / 60);
    }
    platform::headless::HeadlessHost host;
    game::Game game;
};

TEST(StartUp, OpensTheHomeScreenWithEveryOtherScreenHidden) {
    Started s;
    ObjectController& registry = s.game.objects;
    // The static pointers must lead to this game's own members. Each test builds a game of its
    // own, so one left from an earlier game would show here.
    EXPECT_EQ(ObjectController::_Instance, &registry);
    EXPECT_EQ(ButtonController::_Instance, &s.game.buttons);
    EXPECT_EQ(LevelController::_Instance, &s.game.levels);
    EXPECT_EQ(AudioController::_Instance, &s.game.audio);
    EXPECT_EQ(NativeShareController::_Instance, &s.game.share);
    EXPECT_TRUE(registry.HomeScene.ActiveInHierarchy());
    EXPECT_TRUE(registry.Title.ActiveInHierarchy());
    for (const GameObject* hidden :
         {&registry.Level60, &registry.Level90, &registry.TimeTrack, &registry.BoardObject,
          &registry.BoardScene, &registry.WellPlayed, &registry.RateUsPopUp, &registry.Endless,
          &registry.Daily, &registry.Stats})
        EXPECT_FALSE(hidden->ActiveInHierarchy()) << hidden->Name();
    EXPECT_FALSE(s.game.Runtime().Input().multiTouchEnabled);
}

TEST(StartUp, TilesShowProgressOutOfPackSize) {
    Started s;
    // The names come from the button controller, in pack order, so expected[i] belongs to the same
    // pack: the third name is the first with 90 levels.
    const auto& names = s.game.buttons.HomePackName;
    const char* expected[8] = {"0/60", "0/60", "0/90", "0/90", "0/90", "0/90", "0/60", "0/60"};
    for (int i = 0; i < 8; ++i) {
        GameObject tile = s.game.objects.HomeScene.FindChild(names[i]);
        // Ends the test at a missing tile, before its child is asked for.
        ASSERT_TRUE(tile) << names[i];
        EXPECT_EQ(tile.FindChild("Level").Text().text, expected[i]) << names[i];
    }
}

TEST(StartUp, CountsSolvedLevelsOfEachPack) {
    platform::headless::HeadlessHost host;
    game::Game game(host, {});
    // Marks 1 and 2 both count as solved, so pack 3 has two: level 47 holds another value and
    // level 91 lies past its 90 levels.
    game.Prefs().SetInt("P3L45", 1);
    game.Prefs().SetInt("P3L46", 2);
    game.Prefs().SetInt("P3L47", 3);  // not a mark
    game.Prefs().SetInt("P3L91", 1);  // beyond the pack
    // The pack's last level counts, so its range includes 60.
    game.Prefs().SetInt("P1L60", 2);
    // No frame is run after this: Start alone has to fill in the labels.
    game.Start();
    GameObject home = game.objects.HomeScene;
    EXPECT_EQ(home.FindChild("5 * 5 connect").FindChild("Level").Text().text, "2/90");
    EXPECT_EQ(home.FindChild("Easy").FindChild("Level").Text().text, "1/60");
    EXPECT_EQ(home.FindChild("Extreme").FindChild("Level").Text().text, "0/60");
}

TEST(StartUp, SoundSettingDecidesTheClickAndTheSprite) {
    struct Case {
        int sound;
        // The full list of sounds from Start and the first frame, so a second click would fail as
        // well.
        std::vector<std::string> heard;
        const char* sprite;
    };
    // Each element names its type because a range-for can't deduce an initializer list from nested
    // braces alone. The cases show that 1 is not the only value for off: 5 silences the click too.
    for (const Case& c :
         {Case{0, {"ButtonClick"}, "SoundOn"}, Case{1, {}, "SoundOff"}, Case{5, {}, "SoundOff"}}) {
        Started s(c.sound);
        EXPECT_EQ(s.host.TakeSounds(), c.heard) << "Sound " << c.sound;
        EXPECT_EQ(s.game.objects.Sound.GetImage().sprite, c.sprite) << "Sound " << c.sound;
    }
}

TEST(StartUp, SceneHoldsTheObjectsTheGameFindsByName) {
    Started s;
    ObjectController& r = s.game.objects;
    // Pointers to the registry's own fields, so each is tested in place and without copying.
    const ObjectController::GameObject* fields[] = {&r.LevelText,
                                                    &r.WellPlayed,
                                                    &r.BoardObject,
                                                    &r.BoardScene,
                                                    &r.CurrentLevelNo,
                                                    &r.NextLevelNo,
                                                    &r.Level60,
                                                    &r.Level90,
                                                    &r.PrevLevelNo1,
                                                    &r.CurrentLevelNo1,
                                                    &r.NextLevelNo1,
                                                    &r.HomeScene,
                                                    &r.Title,
                                                    &r.RateUsPopUp,
                                                    &r.TimeTrack,
                                                    &r.NextButtonHome60,
                                                    &r.PrevButtonHome60,
                                                    &r.NextButtonHome90,
                                                    &r.PrevButtonHome90,
                                                    &r.NextButtonBoard,
                                                    &r.PrevButtonBoard,
                                                    &r.NextLevelWellPlayed,
                                                    &r.Sound,
                                                    &r.SoundBoard,
                                                    &r.ButtonClick,
                                                    &r.ShortClick,
                                                    &r.LineIntersection,
                                                    &r.CB55,
                                                    &r.CB66,
                                                    &r.CB77,
                                                    &r.CB88,
                                                    &r.thirtyS,
                                                    &r.onem,
                                                    &r.twom,
                                                    &r.PlayPause,
                                                    &r.ColorLabel,
                                                    &r.AL1,
                                                    &r.AL2,
                                                    &r.AL3,
                                                    &r.AL4};
    // A field converts to true once it refers to an object; this catches one left unassigned after
    // the start.
    for (const auto* field : fields)
        EXPECT_TRUE(*field);
    EXPECT_EQ(r.BoardObject.Name(), "Board Object");
    EXPECT_TRUE(r.BoardObject.GetAnimator().HasParameter("Level"));
    for (const char* child : {"X", "Dot", "Resume", "Play again", "Well played", "Moves"})
        EXPECT_TRUE(r.WellPlayed.FindChild(child)) << child;
    EXPECT_TRUE(r.WellPlayed.FindChild("Well played").HasText());
    EXPECT_TRUE(r.PlayPause.FindChild("Text").HasText());
    // Children are counted from 0, so this is the second one.
    EXPECT_TRUE(r.ColorLabel.Child(1).HasText());
    // The board size and time choices share one layout: an image on the object itself and the text
    // on its first child.
    for (const auto* choice : {&r.CB55, &r.CB66, &r.CB77, &r.CB88, &r.thirtyS, &r.onem, &r.twom}) {
        EXPECT_TRUE(choice->HasImage());
        EXPECT_TRUE(choice->Child(0).HasText());
    }
    // Five pages of thirty buttons whose names carry their number from the seventh character.
    struct Page {
        GameObject page;
        // Added to a button's place on its page to give the level number it shows.
        int offset;
    };
    // The first two pages cover levels 1 to 60, the other three 1 to 90. CurrentLevelNo therefore
    // starts at level 1, but CurrentLevelNo1 at 31.
    for (const Page& p :
         {Page{r.CurrentLevelNo, 0}, Page{r.NextLevelNo, 30}, Page{r.PrevLevelNo1, 0},
          Page{r.CurrentLevelNo1, 30}, Page{r.NextLevelNo1, 60}}) {
        // Ends the test on a wrong count, before Child(i) could ask for a button that isn't there.
        ASSERT_EQ(p.page.ChildCount(), 30);
        EXPECT_TRUE(p.page.HasAnimator());
        for (int i = 0; i < 30; ++i) {
            GameObject b = p.page.Child(i);
            // The number in the name starts again at 1 on each page while the text runs on: the
            // third button of NextLevelNo1 has 3 in its name and shows 63. A name without digits
            // there makes stoi throw, which also fails the test.
            EXPECT_EQ(std::stoi(b.Name().substr(6)), i + 1);
            EXPECT_EQ(std::stoi(b.Text().text), p.offset + i + 1);
            EXPECT_TRUE(b.HasImage());
            EXPECT_TRUE(b.HasButton());
        }
    }
    for (const char* path : {"Time Track", "More Games", "Stats"})
        EXPECT_TRUE(r.HomeScene.FindChild(path)) << path;
    EXPECT_TRUE(r.TimeTrack.FindChild("Start"));
    for (const GameObject* screen :
         {&r.Level60, &r.Level90, &r.TimeTrack, &r.BoardScene, &r.WellPlayed, &r.Stats})
        EXPECT_TRUE(screen->FindChild("Home")) << screen->Name();
    EXPECT_TRUE(r.BoardScene.FindChild("Invite"));
    EXPECT_TRUE(r.WellPlayed.FindChild("Invite"));
    EXPECT_TRUE(r.RateUsPopUp.FindChild("Rate"));
    EXPECT_TRUE(r.RateUsPopUp.FindChild("Close"));
    for (const char* label : {"Move", "Best"})
        EXPECT_TRUE(r.BoardScene.FindChild(label).HasText());
    // The source holds only a clip name; the runtime must know a clip by that name, or there would
    // be nothing to play.
    for (const GameObject* source : {&r.ButtonClick, &r.ShortClick, &r.LineIntersection})
        EXPECT_TRUE(s.game.Runtime().FindClip(source->Audio().clip)) << source->Name();
}

}  // namespace

// The registry's one list of fields names them for tools and for failure messages alike.
TEST(Registry, FieldsAreFoundByNameAndNamedInFailures) {
    Started s;
    ObjectController& registry = s.game.objects;
    for (const char* name : {"LevelText", "NextButtonHome90", "thirtyS", "AL4"}) {
        const GameObject* field = registry.Field(name);
        ASSERT_NE(field, nullptr) << name;
        // Field and FieldName must undo each other, compared as text and not as pointers.
        EXPECT_STREQ(registry.FieldName(*field), name);
    }
    EXPECT_EQ(registry.Field("NoSuchField"), nullptr);
    // A field is known by its address, not by the object it refers to: the copy refers to the same
    // object as Title but has no name. Code that wants a named failure must pass the registry's
    // field itself.
    GameObject copy = registry.Title;
    EXPECT_EQ(registry.FieldName(copy), nullptr);

    // Emptied on purpose. The game belongs to this test alone, so nothing has to be restored.
    registry.PlayPause = {};
    try {
        // Must throw; if it returns, the next line records the failure. The message takes the
        // field's name from the registry.
        Require(registry.PlayPause);
        ADD_FAILURE() << "an unassigned field must fail";
    } catch (const platform::MissingObjectError& error) {
        EXPECT_STREQ(error.what(), "PlayPause is not assigned");
    }
    try {
        // Here the parent is assigned and only the child is missing, so the message gives the
        // parent's field name and the child that was looked for.
        RequireChild(registry.WellPlayed, "No such button");
        ADD_FAILURE() << "a missing child must fail";
    } catch (const platform::MissingObjectError& error) {
        EXPECT_STREQ(error.what(), "WellPlayed has no child \"No such button\"");
    }
}
