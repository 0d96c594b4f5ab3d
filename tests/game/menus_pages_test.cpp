// Page-turn presses that the guards refuse: which ones are heard, and that none changes a page.

#include <gtest/gtest.h>

#include "menus_test_support.h"

namespace {

using menus_test::Started;

std::vector<std::string> ShortClick() {
    return {"ShortClick"};
}

TEST(PageGuards, SixtyLevelScreenHearsEveryPressButTurnsOnlyFromRest) {
    Started s;
    ObjectController& r = s.game.objects;
    s.game.buttons.SetLevelPack(1);
    s.host.TakeSounds();
    s.game.buttons.SetPrevLevelNo();  // already on the first page
    EXPECT_EQ(s.host.TakeSounds(), ShortClick());
    EXPECT_EQ(r.CurrentLevelNo.GetAnimator().GetInteger("Curr"), 0);

    s.game.buttons.SetNextLevelNo();
    s.game.buttons.SetNextLevelNo();  // the turn is under way
    EXPECT_EQ(s.host.TakeSounds(), (std::vector<std::string>{"ShortClick", "ShortClick"}));
    s.Seconds(2);
    EXPECT_TRUE(r.NextLevelNo.ActiveInHierarchy());
    EXPECT_FALSE(r.CurrentLevelNo.ActiveInHierarchy());
    s.game.buttons.SetNextLevelNo();  // on the last page
    s.Seconds(2);
    EXPECT_TRUE(r.NextLevelNo.ActiveInHierarchy());
    EXPECT_NEAR(r.NextLevelNo.LocalPosition().x, 0, 1e-3f);
}

TEST(PageGuards, NinetyLevelScreenIsSilentAtItsEndsAndDuringATurn) {
    Started s;
    ObjectController& r = s.game.objects;
    s.game.buttons.SetLevelPack(5);
    s.host.TakeSounds();
    s.game.buttons.SetPrevLevelNo90();  // first page: silent
    EXPECT_TRUE(s.host.TakeSounds().empty());

    s.game.buttons.SetNextLevelNo90();
    s.Seconds(0.7f);  // the second page is sliding in
    ASSERT_TRUE(r.CurrentLevelNo1.ActiveInHierarchy());
    s.host.TakeSounds();
    s.game.buttons.SetNextLevelNo90();
    EXPECT_EQ(s.host.TakeSounds(), ShortClick());
    s.Seconds(1.5f);
    EXPECT_FALSE(r.PrevLevelNo1.ActiveInHierarchy());
    EXPECT_FALSE(r.NextLevelNo1.ActiveInHierarchy());
    EXPECT_NEAR(r.CurrentLevelNo1.LocalPosition().x, 0, 1e-3f);  // held in view at rest

    s.game.buttons.SetNextLevelNo90();
    s.Seconds(2);
    ASSERT_TRUE(r.NextLevelNo1.ActiveInHierarchy());
    s.host.TakeSounds();
    s.game.buttons.SetNextLevelNo90();  // last page: silent
    EXPECT_TRUE(s.host.TakeSounds().empty());
    s.Seconds(1);
    EXPECT_TRUE(r.NextLevelNo1.ActiveInHierarchy());
    EXPECT_FALSE(r.CurrentLevelNo1.ActiveInHierarchy());
}

// Pages slide left going forward and right going back.
TEST(PageSlides, ForwardMovesLeftAndBackMovesRight) {
    Started s;
    ObjectController& r = s.game.objects;
    s.game.buttons.SetLevelPack(2);
    s.game.buttons.SetNextLevelNo();
    s.Seconds(0.2f);
    EXPECT_LT(r.CurrentLevelNo.LocalPosition().x, -100);
    s.Seconds(0.6f);  // the new page comes in from the right
    EXPECT_GT(r.NextLevelNo.LocalPosition().x, 0);
    s.Seconds(1.5f);
    s.game.buttons.SetPrevLevelNo();
    s.Seconds(0.2f);
    EXPECT_GT(r.NextLevelNo.LocalPosition().x, 100);
    s.Seconds(0.6f);  // and the first page from the left
    EXPECT_LT(r.CurrentLevelNo.LocalPosition().x, 0);
    s.Seconds(1.5f);
    EXPECT_NEAR(r.CurrentLevelNo.LocalPosition().x, 0, 1e-3f);
}

}  // namespace
