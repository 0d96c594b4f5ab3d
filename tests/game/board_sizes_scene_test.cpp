#include <gtest/gtest.h>

#include <string>

#include "levels/table/board_sizes.h"
#include "platform/headless/headless_host.h"
#include "scene/game.h"

namespace {

// Every row's buttons are in the scene under the names the scripts tap, reading its caption, and
// a timed choice's button is the registry field the row names.
TEST(BoardSizeButtons, FollowTheTable) {
    platform::headless::HeadlessHost host;
    game::Game game(host, {});
    game.Start();
    const ObjectController& registry = game.objects;
    for (const levels::BoardSize& row : levels::kBoardSizes) {
        const std::string caption(row.caption);
        SCOPED_TRACE(caption);
        const platform::GameObject endless = registry.Endless.FindChild(row.name);
        EXPECT_EQ(static_cast<bool>(endless), row.endless);
        if (endless) {
            EXPECT_EQ(endless.Child(0).Text().text, caption);
        }
        const platform::GameObject daily = registry.Daily.FindChild(row.name);
        EXPECT_EQ(static_cast<bool>(daily), row.daily);
        if (daily) {
            EXPECT_EQ(daily.FindChild("Name").Text().text, caption);
        }
        if (row.timedChoice == 0) continue;
        const platform::GameObject* timed = registry.Field(row.timedButton);
        ASSERT_NE(timed, nullptr);
        EXPECT_EQ(timed->Name(), row.timedButton);
        EXPECT_EQ(registry.TimeTrack.FindChild(row.timedButton), *timed);
        EXPECT_EQ(timed->Child(0).Text().text, caption);
    }
}

}  // namespace
