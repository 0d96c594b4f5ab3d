// Sharing a screenshot: a fresh picture every time, the share sheet's fields, time-stamped
// captures, the cleaning of saved pictures, and requests whose picture never appears.

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "tests/support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

// One frame's length in seconds; Seconds also counts with it, so half a second is about 30 frames.
constexpr float kDt = 1.0f / 60;

// A file that can't be opened reads as an empty string, so a missing picture fails a text
// comparison instead of stopping the test.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// text is on disk before the next check looks for it.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

using testsupport::TemporaryFolder;

// A headless host whose captures write a numbered text file (unless switched off), at a fixed
// local time.
class CapturingHost : public platform::headless::HeadlessHost {
public:
    CapturingHost() : HeadlessHost(1) {
        // The callback keeps a pointer to this host, so the host has to stay where it was built
        // for as long as captures can run; the fixture holds it as a member.
        SetCapture([this](const platform::Runtime& runtime, const std::string& path) {
            // A refused capture leaves both vectors as they were, so their sizes count only the
            // pictures really written.
            if (!captures) return false;
            // Has to come before WriteText, which creates the file and would make this true each
            // time.
            capturedWhileOldFileThere.push_back(fs::exists(path));
            captureFrames.push_back(runtime.FrameCount());
            // The frame was pushed just above, so numbering starts at 1: the first file reads
            // "picture 1", the second "picture 2".
            WriteText(path, "picture " + std::to_string(captureFrames.size()));
            return true;
        });
    }
    std::tm LocalTime() const override { return now; }

    bool captures = true;
    std::tm now{};
    std::vector<long> captureFrames;
    std::vector<bool> capturedWhileOldFileThere;
};

// The order of the members matters: game is built from folder and host, so it is declared last and
// destroyed first. Each test begins with the game started and one frame already run.
struct ShareTest : testing::Test {
    ShareTest() : game(host, {{1080, 1920}, folder.path}) {
        game.Start();
        Frame();
    }
    void Frame() { game.RunFrame(kDt); }
    // Runs a frame while the summed time is below s, so zero runs none and any small positive time
    // runs at least one.
    void Seconds(float s) {
        for (float t = 0; t < s; t += kDt)
            Frame();
    }
    std::string PathOf(const std::string& name) const { return (folder.path / name).string(); }

    TemporaryFolder folder{"dotlink-share"};
    CapturingHost host;
    game::Game game;
};

TEST_F(ShareTest, ShareWithTextCapturesThisFrameThenSharesTheFreshPictureWithItsFields) {
    // Stands in for the picture of an earlier share, which must not be mistaken for the new one.
    WriteText(folder.path / "screenshot.png", "old picture");
    game.share.ShareScreenshotWithText("hello");
    // The old picture is gone at once, before the capture is taken.
    EXPECT_FALSE(fs::exists(folder.path / "screenshot.png"));
    // Read before the frame runs: the capture is expected to see the count of the coming frame,
    // one above the present one.
    long requestFrame = game.Runtime().FrameCount() + 1;
    Frame();
    ASSERT_EQ(host.captureFrames, std::vector<long>{requestFrame});
    EXPECT_EQ(host.capturedWhileOldFileThere, std::vector<bool>{false});
    // The task tested before the capture landed, so it waits once before sharing.
    EXPECT_TRUE(host.Shares().empty());
    Seconds(0.05f);
    ASSERT_EQ(host.Shares().size(), 1u);
    // Subject and chooserTitle keep their defaults here, while the request made by Screenshot()
    // fills both.
    platform::ShareRequest expected;
    expected.text = "hello";
    expected.file = PathOf("screenshot.png");
    expected.mimeType = "image/png";
    expected.showChooser = true;
    EXPECT_EQ(host.Shares()[0], expected);
    EXPECT_EQ(ReadText(expected.file), "picture 1");
}

TEST_F(ShareTest, TwoSharesInARowEachCaptureAndShareANewPicture) {
    game.share.ShareScreenshotWithText("first");
    Seconds(0.2f);
    game.share.ShareScreenshotWithText("second");
    // Checked before any frame runs, so it is the second request itself that removes the first
    // picture.
    EXPECT_FALSE(fs::exists(folder.path / "screenshot.png"));
    Seconds(0.2f);
    ASSERT_EQ(host.Shares().size(), 2u);
    EXPECT_EQ(host.Shares()[1].text, "second");
    EXPECT_EQ(host.capturedWhileOldFileThere, (std::vector<bool>{false, false}));
    // Both shares use one path, so only the number in the text tells the second capture from the
    // first.
    EXPECT_EQ(ReadText(PathOf("screenshot.png")), "picture 2");
}

TEST_F(ShareTest, AScreenshotNameFromTheSceneNamesTheFile) {
    // Set before the request, which takes its file name from here.
    game.share.ScreenshotName = "board.png";
    game.share.ShareScreenshotWithText("x");
    Seconds(0.2f);
    ASSERT_EQ(host.Shares().size(), 1u);
    EXPECT_EQ(host.Shares()[0].file, PathOf("board.png"));
}

TEST_F(ShareTest, APictureThatNeverAppearsStopsTheWaitAfterTenSecondsAndSaysSoOnce) {
    host.captures = false;
    game.share.ShareScreenshotWithText("lost");
    testing::internal::CaptureStderr();
    // The output is caught in two windows, 0 to 9.9 and 9.9 to 14.9 seconds after the request, so
    // the ten-second limit falls in the second.
    Seconds(9.9f);
    std::string early = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    Seconds(5.0f);
    std::string late = testing::internal::GetCapturedStderr();
    EXPECT_EQ(early.find("share stopped"), std::string::npos) << early;
    // Equality, not a search: a message repeated on later frames, or any other output in this
    // window, would fail.
    EXPECT_EQ(late, "dotlink: share stopped: " + PathOf("screenshot.png") +
                        " did not appear within 10 seconds\n");
    EXPECT_TRUE(host.Shares().empty());
    // The game goes on: a later share works.
    host.captures = true;
    game.share.ShareScreenshotWithText("found");
    Seconds(0.2f);
    ASSERT_EQ(host.Shares().size(), 1u);
    EXPECT_EQ(host.Shares()[0].text, "found");
}

TEST_F(ShareTest, ScreenshotSavesATimeStampedPictureAtTheFrameEndAndSharesItAtOnce) {
    // std::tm counts years from 1900 and months from 0, so tm_mon 2 is March and the file name
    // starts with 05-03-2024.
    host.now.tm_year = 2024 - 1900;
    host.now.tm_mon = 2;
    host.now.tm_mday = 5;
    host.now.tm_hour = 14;
    host.now.tm_min = 7;
    host.now.tm_sec = 9;
    game.share.Screenshot();
    // The call alone captures nothing; the single Frame below must bring both the picture and the
    // share, without the extra waiting frame of ShareScreenshotWithText.
    EXPECT_TRUE(host.captureFrames.empty());
    Frame();
    ASSERT_EQ(host.captureFrames.size(), 1u);
    ASSERT_EQ(host.Shares().size(), 1u);
    platform::ShareRequest expected;
    expected.text = "Test text";
    expected.file = PathOf("05-03-2024_14:07:09_screenshot.png");
    expected.subject = "Test subject.";
    expected.mimeType = "image/png";
    expected.showChooser = true;
    expected.chooserTitle = "Select sharing app";
    EXPECT_EQ(host.Shares()[0], expected);
    EXPECT_TRUE(fs::exists(expected.file));
}

TEST_F(ShareTest, ScreenshotThatCannotBeCapturedSaysSoAndSharesNothing) {
    host.captures = false;
    game.share.Screenshot();
    testing::internal::CaptureStderr();
    Seconds(0.5f);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not be written"), std::string::npos) << err;
    // About thirty frames run, yet one line break is allowed: the failure is told once and not
    // tried again with a new message each frame.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(host.Shares().empty());
}

TEST(ShareNames, TimeStampIsDayMonthYearThenTwentyFourHourTime) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* name;
    };
    // These show the zero padding, the last second of a year and midnight written as 00 rather
    // than 12 or 24.
    const Case cases[] = {
        {2024, 3, 5, 14, 7, 9, "05-03-2024_14:07:09_screenshot.png"},
        {1999, 12, 31, 23, 59, 59, "31-12-1999_23:59:59_screenshot.png"},
        {2000, 1, 1, 0, 0, 0, "01-01-2000_00:00:00_screenshot.png"},
    };
    for (const Case& c : cases) {
        std::tm time{};
        time.tm_year = c.year - 1900;
        // The table holds calendar months, so 3 becomes 2 for std::tm.
        time.tm_mon = c.month - 1;
        time.tm_mday = c.day;
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        time.tm_sec = c.second;
        EXPECT_EQ(NativeShareController::TimeStampedName(time, "screenshot.png"), c.name);
    }
}

TEST_F(ShareTest, ClearingRemovesOnlyPngFilesDirectlyInTheFolder) {
    fs::path f = folder.path;
    // The bare ".png" must go too. std::filesystem gives that name an empty extension, so a rule
    // built on extension() would leave it behind.
    for (const char* name : {"screenshot.png", "05-03-2024_14:07:09_screenshot.png", ".png"})
        WriteText(f / name, "x");
    // Each name misses the rule in one way: capital letters, no dot, or .png not at the end.
    for (const char* name : {"notes.txt", "upper.PNG", "png", "a.png.bak"})
        WriteText(f / name, "keep");
    fs::create_directory(f / "album.png");
    fs::create_directory(f / "sub");
    WriteText(f / "sub" / "deep.png", "keep");
    // The links lead here, out of the cleaned folder. Both the links and what they point to must
    // survive.
    TemporaryFolder outside{"dotlink-share"};
    WriteText(outside.path / "target.png", "keep");
    fs::create_symlink(outside.path / "target.png", f / "link.png");
    fs::create_directory_symlink(outside.path, f / "folder-link.png");

    game.share.Clear_SavedScreenShots();

    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(f))
        left.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared
    // with the sorted list.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a.png.bak", "album.png", "folder-link.png",
                                              "link.png", "notes.txt", "png", "sub", "upper.PNG"}));
    EXPECT_TRUE(fs::exists(f / "sub" / "deep.png"));
    EXPECT_EQ(ReadText((outside.path / "target.png").string()), "keep");
}

TEST_F(ShareTest, ClearingWithNoPicturesOrNoFolderDoesNothing) {
    WriteText(folder.path / "notes.txt", "keep");
    game.share.Clear_SavedScreenShots();
    EXPECT_TRUE(fs::exists(folder.path / "notes.txt"));
    fs::remove_all(folder.path);
    // Only the call on the missing folder is watched: it must neither throw nor print.
    testing::internal::CaptureStderr();
    game.share.Clear_SavedScreenShots();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Puts the folder back before the fixture, whose game was given this path, is torn down.
    fs::create_directory(folder.path);
}

}  // namespace
