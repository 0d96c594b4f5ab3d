// The capture-and-share flow with the real renderer: a time-stamped PNG of the screen, shared
// at once with its fixed texts.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/headless/headless_host.h"
#include "platform/render/png.h"
#include "platform/render/screenshot.h"
#include "scene/game.h"

namespace fs = std::filesystem;

namespace {

class DrawingHost : public platform::headless::HeadlessHost {
public:
    DrawingHost() : HeadlessHost(1) {
        // A PNG is written for the capture; the error text is dropped, so just success or failure
        // goes back to the host.
        SetCapture([](const platform::Runtime& runtime, const std::string& path) {
            std::string error;
            return platform::render::WriteScreenshot(runtime, path, error);
        });
    }
    // A fixed clock makes the file name predictable. `tm_year` counts from 1900 and `tm_mon` from
    // 0, so month 2 is March and the name starts 05-03-2024, day first.
    std::tm LocalTime() const override {
        std::tm time{};
        time.tm_year = 2024 - 1900;
        time.tm_mon = 2;
        time.tm_mday = 5;
        time.tm_hour = 14;
        time.tm_min = 7;
        time.tm_sec = 9;
        return time;
    }
};

TEST(ShareScreenshot, SavesTheScreenAsATimeStampedPngAndSharesIt) {
    // `mkdtemp` overwrites the six X characters in place, so it needs this writable string.
    std::string pattern = (fs::temp_directory_path() / "dotlink-capture-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    {
        // The inner scope ends the game and then the host before the folder is removed.
        DrawingHost host;
        game::Game game(host, {{540, 960}, folder});
        game.Start();
        game.RunFrame(1.0f / 60);
        game.share.Screenshot();
        game.RunFrame(1.0f / 60);

        const fs::path file = folder / "05-03-2024_14:07:09_screenshot.png";
        // Asserted, since the lines below index the first share.
        ASSERT_EQ(host.Shares().size(), 1u);
        EXPECT_EQ(host.Shares()[0].file, file.string());
        EXPECT_EQ(host.Shares()[0].text, "Test text");
        EXPECT_EQ(host.Shares()[0].subject, "Test subject.");
        EXPECT_EQ(host.Shares()[0].chooserTitle, "Select sharing app");

        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        platform::render::PixelBuffer picture;
        std::string error;
        // Decoding shows that the file is a real PNG; its size must be the 540 by 960 given to the
        // game.
        ASSERT_TRUE(platform::render::DecodePng(bytes, picture, error)) << error;
        EXPECT_EQ(picture.width, 540);
        EXPECT_EQ(picture.height, 960);

        // Cleaning up removes it.
        game.share.Clear_SavedScreenShots();
        EXPECT_FALSE(fs::exists(file));
    }
    fs::remove_all(folder);
}

}  // namespace
