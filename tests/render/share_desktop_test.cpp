// The desktop's stand-ins for the share sheet and the store: the panel and the link opener.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/draw/share_panel.h"
#include "platform/sdl/link_opener.h"
#include "tests/support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

using platform::render::SharePanel;

using testsupport::TemporaryFolder;

// The stream iterators keep spaces and newlines as they are. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits for the opener, a separate program, to leave its record; it renames the record into
// place whole, so a record that is there is complete. Only an opener that never ran reaches the
// limit, which is far past any machine's slowness.
std::string AwaitFile(const fs::path& path) {
    // 6000 waits of 10 ms make a limit of about a minute. When it runs out, the read below returns
    // an empty string and the caller's comparison fails.
    for (int i = 0; i < 6000 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadText(path);
}

// A link passes with an http or https scheme in either case, a host that is not empty and no space
// or newline anywhere. Shell characters such as `$(id)` are no reason to refuse, since the link is
// handed over as a plain argument, which the next test checks.
TEST(LinkOpener, OnlyHttpAndHttpsLinksWithAHostAreWebLinks) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://apps.example.com/store/dotlink", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/x?a=1&b=$(id)", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"-https://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::IsWebLink(c.url), c.web) << c.url;
}

TEST(LinkOpener, TheOpenerGetsTheLinkAsItsOneArgumentWithoutAShell) {
    TemporaryFolder folder{"dotlink-opener"};
    const fs::path record = folder.path / "record";
    const fs::path opener = folder.path / "opener";
    // The script records its argument count, a bar and its first argument. The stream is a
    // temporary, closed at the end of this statement, so the script is complete on disk before it
    // is started.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << record.string()
                          << ".part' && mv '" << record.string() << ".part' '" << record.string()
                          << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    const fs::path marker = folder.path / "marker";
    const std::string url = "https://example.com/?q=$(touch%20" + marker.string() +
                            ")&r=`touch%20" + marker.string() + "`;touch%20" + marker.string();
    ASSERT_TRUE(platform::sdl::OpenWebLink(url, opener.string()));
    // The leading 1 is the argument count: a link split at its semicolon or backticks would change
    // the count or the text after the bar.
    EXPECT_EQ(AwaitFile(record), "1|" + url);
    EXPECT_FALSE(fs::exists(marker));
}

TEST(LinkOpener, RefusedLinksAndMissingOpenersSaySoInOneLine) {
    TemporaryFolder folder{"dotlink-opener"};
    const fs::path record = folder.path / "record";
    const fs::path opener = folder.path / "opener";
    std::ofstream(opener) << "#!/bin/sh\ntouch '" << record.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    // Both calls run under one capture, so the comparison below also fixes the order of the
    // messages and that nothing else is printed.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::sdl::OpenWebLink("file:///etc/passwd", opener.string()));
    // The missing program is reported by the call itself, through its return value and the
    // system's own error text, not only later in a child process.
    EXPECT_FALSE(platform::sdl::OpenWebLink("https://example.com", "dotlink-no-such-opener"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "dotlink: not opening \"file:///etc/passwd\": only http and https links are "
              "opened\n"
              "dotlink: cannot start dotlink-no-such-opener for https://example.com: "
              "No such file or directory\n");
    // An opener runs on its own, so a record could appear after the call has returned. The pause
    // gives a wrongly started one time to leave it before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(record));
}

platform::ShareRequest Invite() {
    platform::ShareRequest request;
    // The newline has a space on each side; both must survive in the panel's lines, which break at
    // the newline without trimming.
    request.text = "Let's play this Velmora game: \n https://apps.example.com/store/dotlink";
    request.file = "/home/player/.local/share/dotlink/screenshot.png";
    request.mimeType = "image/png";
    return request;
}

TEST(SharePanel, ShowsTheMessageLineByLineAndThePicturesPathInPieces) {
    SharePanel panel;
    EXPECT_FALSE(panel.IsOpen());
    panel.Show(Invite());
    EXPECT_TRUE(panel.IsOpen());
    // The path is 48 characters long and is cut after 40, in the middle of the file name:
    // "/home/player/.local/share/dotlink/screen", then "shot.png". The request has no subject, so
    // no subject line appears.
    EXPECT_EQ(panel.Lines(),
              (std::vector<std::string>{
                  "Share", "Message (copied to the clipboard):", "Let's play this Velmora game: ",
                  " https://apps.example.com/store/dotlink",
                  "Picture:", "/home/player/.local/share/dotlink/screen", "shot.png"}));
    EXPECT_EQ(panel.PictureFolder(), "/home/player/.local/share/dotlink");

    platform::ShareRequest test;
    test.text = "Test text";
    test.subject = "Test subject.";
    // Showing a second request while the panel is open replaces the first: neither the old message
    // nor its picture lines remain.
    panel.Show(test);
    EXPECT_EQ(panel.Lines(),
              (std::vector<std::string>{"Share", "Subject: Test subject.",
                                        "Message (copied to the clipboard):", "Test text"}));
    EXPECT_EQ(panel.PictureFolder(), "");

    // A relative path comes back as an absolute folder, so it begins with a slash and not with a
    // dash, which a program given the folder could read as an option.
    test.file = "-data/screenshot.png";
    panel.Show(test);
    EXPECT_EQ(panel.PictureFolder(), (fs::current_path() / "-data").string());
}

// The centre of the drawn button with this caption, or nothing.
std::optional<platform::Vec2> ButtonCentre(const std::vector<platform::render::DrawCommand>& list,
                                           const std::string& caption) {
    // Finds a button by the text drawn on it, so the tests follow the layout instead of repeating
    // its coordinates. The caption must match exactly.
    for (const auto& command : list)
        if (command.kind == platform::render::DrawKind::Text && command.text == caption)
            return command.rect.Centre();
    return std::nullopt;
}

TEST(SharePanel, ClicksOnItsButtonsCloseOrOpenTheFolderAndAnyOtherClickIsSwallowed) {
    const platform::Screen screen{1080, 1920};
    SharePanel panel;
    std::vector<platform::render::DrawCommand> drawn;
    // A closed panel adds nothing to the list and answers no click, even in the middle of the
    // screen.
    panel.AppendDrawing(screen, drawn);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(panel.Click(screen, {540, 960}), SharePanel::Action::None);

    panel.Show(Invite());
    panel.AppendDrawing(screen, drawn);
    auto close = ButtonCentre(drawn, "Close");
    auto folder = ButtonCentre(drawn, "Open folder");
    ASSERT_TRUE(close && folder);
    // Click only reports what was hit. The panel stays open after Close is returned, which is why
    // the next click still finds the folder button.
    EXPECT_EQ(panel.Click(screen, *close), SharePanel::Action::Close);
    EXPECT_EQ(panel.Click(screen, *folder), SharePanel::Action::Picture);
    EXPECT_EQ(panel.Click(screen, {10, 10}), SharePanel::Action::None);
    // Every line that fits lies inside the card, above the buttons.
    for (const auto& command : drawn) {
        bool line = command.kind == platform::render::DrawKind::Text && command.text != "Close" &&
                    command.text != "Open folder";
        if (line) {
            // Screen y runs up, so a larger y than the button's centre means higher on the card.
            EXPECT_GT(command.rect.y, close->y) << command.text;
        }
    }

    // Without a picture there is no folder to open.
    platform::ShareRequest bare;
    bare.text = "hi";
    panel.Show(bare);
    // AppendDrawing adds to the list without emptying it; without this the earlier "Open folder"
    // caption would still be found.
    drawn.clear();
    panel.AppendDrawing(screen, drawn);
    EXPECT_FALSE(ButtonCentre(drawn, "Open folder"));
    // Uses the button's place from the earlier drawing: with no picture, that spot must do
    // nothing.
    EXPECT_EQ(panel.Click(screen, *folder), SharePanel::Action::None);
    panel.Close();
    EXPECT_FALSE(panel.IsOpen());
}

// TakePointer returns true when the panel keeps the event from the game. Its second argument says
// whether a stroke was already held before the panel opened, and its last is set on each call to
// whether the picture button was clicked.
TEST(SharePanel, TakesEveryPointerEventButTheEndOfAStrokeHeldBeforeItOpened) {
    using Kind = platform::PointerEvent::Kind;
    const platform::Screen screen{1080, 1920};
    SharePanel panel;
    // Starts as true so that a call which left it untouched would be caught.
    bool picture = true;
    EXPECT_FALSE(panel.TakePointer(Kind::Down, false, screen, {540, 960}, picture));  // closed
    EXPECT_FALSE(picture);
    panel.Show(Invite());
    std::vector<platform::render::DrawCommand> drawn;
    panel.AppendDrawing(screen, drawn);
    const platform::Vec2 folder = *ButtonCentre(drawn, "Open folder");
    const platform::Vec2 close = *ButtonCentre(drawn, "Close");
    // A stroke held since before the panel opened still moves and ends in the game.
    EXPECT_FALSE(panel.TakePointer(Kind::Move, true, screen, folder, picture));
    // Released right over the folder button, yet the stroke belongs to the game and must not press
    // it.
    EXPECT_FALSE(panel.TakePointer(Kind::Up, true, screen, folder, picture));
    EXPECT_FALSE(picture);
    EXPECT_TRUE(panel.TakePointer(Kind::Down, false, screen, folder, picture));
    EXPECT_FALSE(picture);
    // Buttons act on the release, not on the press. The picture button leaves the panel open,
    // while Close below shuts it within the same call.
    EXPECT_TRUE(panel.TakePointer(Kind::Up, false, screen, folder, picture));
    EXPECT_TRUE(picture);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.TakePointer(Kind::Up, false, screen, close, picture));
    EXPECT_FALSE(picture);
    EXPECT_FALSE(panel.IsOpen());
}

// The browser's panel: the picture is a download named after the file, not a path.
TEST(SharePanel, ABrowsersPanelOffersTheDownloadAndNamesThePictureOnly) {
    const platform::Screen screen{1080, 1920};
    // The first argument is the picture button's caption; the second makes the panel list the bare
    // file name in place of the path pieces.
    SharePanel panel("Download picture", true);
    panel.Show(Invite());
    EXPECT_EQ(panel.Lines().back(), "screenshot.png");
    std::vector<platform::render::DrawCommand> drawn;
    panel.AppendDrawing(screen, drawn);
    auto download = ButtonCentre(drawn, "Download picture");
    ASSERT_TRUE(download);
    EXPECT_FALSE(ButtonCentre(drawn, "Open folder"));
    // The action is the same as for the desktop's folder button, so the caller decides what the
    // click does with the picture.
    EXPECT_EQ(panel.Click(screen, *download), SharePanel::Action::Picture);
}

}  // namespace
