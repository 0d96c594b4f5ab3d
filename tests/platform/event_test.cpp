/*
 * Checks that an event holds at most one handler: connecting replaces the previous one, and
 * raising it with none connected does nothing.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(Event, RaisingWithNothingConnectedDoesNothing) {
    Event<int> solved;
    EXPECT_FALSE(solved.Connected());
    solved(3);
    // Runs only if Disconnect fails to drop it, since the next raise comes after that call.
    solved.Connect([](int) { FAIL() << "disconnected handler ran"; });
    solved.Disconnect();
    EXPECT_FALSE(solved.Connected());
    solved(4);
}

TEST(Event, EachRaiseReachesTheOneHandlerConnectedLast) {
    std::vector<std::string> heard;
    Event<std::string, int> event;
    event.Connect(
        [&](std::string who, int n) { heard.push_back("first " + who + std::to_string(n)); });
    event("a", 1);
    event.Connect(
        [&](std::string who, int n) { heard.push_back("second " + who + std::to_string(n)); });
    EXPECT_TRUE(event.Connected());
    event("b", 2);
    event("c", 3);
    // A "first b2" here would mean that the second Connect had added a handler instead of
    // replacing the first.
    EXPECT_EQ(heard, (std::vector<std::string>{"first a1", "second b2", "second c3"}));
}

}  // namespace
}  // namespace platform
