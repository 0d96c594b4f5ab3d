// The desktop game's GNU long options: both spellings of a value, the exits, and bad usage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/dotlink/options.h"

namespace {

// Puts the program name in front, as argv[0] is not an option, then passes pointers into the
// strings. They are gathered after the insertion, because moving the strings could leave earlier
// pointers dangling.
std::optional<dotlink::Options> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "dotlink");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return dotlink::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(DesktopOptions, ValuesAfterAnEqualsSignAndTheTwoExits) {
    std::string error;
    auto options = Parse({"--data-dir=/tmp/d", "--window=720x1280"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->dataDir, "/tmp/d");
    ASSERT_TRUE(options->window);
    EXPECT_EQ(options->window->width, 720);
    EXPECT_TRUE(Parse({"--version"}, error)->version);
    EXPECT_TRUE(Parse({"-V"}, error)->version);
    EXPECT_TRUE(Parse({"-h"}, error)->help);
    // Refused in turn: an empty value, a size without a height, a value for a flag that takes
    // none, a stray word and an unknown letter.
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--data-dir="}, {"--window=720"}, {"--version=2"}, {"level1"}, {"-q"}}) {
        // Cleared so that the message checked below must come from this case.
        error.clear();
        EXPECT_FALSE(Parse(bad, error)) << bad[0];
        EXPECT_NE(error.find("(see dotlink --help)"), std::string::npos) << error;
    }
}

}  // namespace
