// What the social buttons ask of the host, as `print host` shows it, and the pictures the invite
// shares.

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/dotlink-sim/sim.h"
#include "tests/support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kScenarios = fs::path(__FILE__).parent_path().parent_path() / "scenarios";

using testsupport::TemporaryFolder;

struct Outcome {
    int status;
    std::string out, err;
};

Outcome RunStream(std::istream& in, const fs::path& data) {
    std::ostringstream out, err;
    sim::Options options;
    options.seed = 1;
    options.dataDir = data;
    int status = sim::RunScript(in, options, out, err);
    return {status, out.str(), err.str()};
}

Outcome RunText(const std::string& text, const fs::path& data) {
    std::istringstream in(text);
    return RunStream(in, data);
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds without the renderer capture nothing, so the invite shares nothing there.
bool HasRenderer() {
    TemporaryFolder data{"dotlink-social-sim"};
    Outcome run = RunText("screenshot " + (data.path / "probe.png").string() + "\n", data.path);
    return run.err.find("has no renderer") == std::string::npos;
}

const std::string kGamePage = "https://apps.example.com/store/dotlink";
const std::string kMakerPage = "https://apps.example.com/store/developer/velmora";

// The message's line feed is printed as \n: every request is one line.
std::string ShareLine(const fs::path& file) {
    return "share \"Let's play this Velmora game: \\n " + kGamePage + "\" " + file.string() + "\n";
}

TEST(SocialSim, ScenariosAskTheHostForTheLinksAndSharesAtTheirTimes) {
    TemporaryFolder data{"dotlink-social-sim"};
    const fs::path picture = data.path / "screenshot.png";
    struct Case {
        const char* script;
        std::string out;
    };
    const Case cases[] = {
        {"social_rate_button.sim", "link " + kGamePage + "\n"},
        {"social_rate_close.sim", ""},
        {"social_more_games.sim", "link " + kMakerPage + "\nlink " + kMakerPage + "\n"},
        {"social_invite.sim", HasRenderer() ? ShareLine(picture) + ShareLine(picture) : ""},
    };
    for (const Case& c : cases) {
        fs::remove_all(data.path);
        fs::create_directory(data.path);
        std::ifstream in(kScenarios / c.script);
        ASSERT_TRUE(in) << (kScenarios / c.script);
        Outcome run = RunStream(in, data.path);
        EXPECT_EQ(run.status, sim::kOk) << c.script << "\n" << run.err;
        EXPECT_EQ(run.out, c.out) << c.script;
    }
}

TEST(SocialSim, EachInviteSharesAFreshPictureOfTheBoardWithoutTheDialog) {
    if (!HasRenderer()) GTEST_SKIP() << "dotlink-sim has no renderer";
    TemporaryFolder data{"dotlink-social-sim"};
    const fs::path shared = data.path / "screenshot.png";
    const fs::path withDialog = data.path / "dialog.pic";
    const fs::path first = data.path / "first.pic";
    const fs::path second = data.path / "second.pic";
    Outcome run = RunText(
        "open 1 1\n"
        "drag 1 6 7 12 17\ndrag 2 3 4 5 10\ndrag 8 13 18 23 22 21 16 11\n"
        "drag 9 14 15 20\ndrag 19 24 25\nwait 0.6\n"
        "expect visible WellPlayed true\n"
        "screenshot " +
            withDialog.string() +
            "\n"
            "tap WellPlayed/Invite\n"
            "wait 0.7\n"
            "print host\n"
            "screenshot " +
            first.string() +
            "\n"
            // The number labels change the board, so the next picture differs.
            "tap ColorLabel\n"
            "tap BoardScene/Invite\n"
            "wait 0.7\n"
            "print host\n"
            "screenshot " +
            second.string() + "\n",
        data.path);
    ASSERT_EQ(run.status, sim::kOk) << run.err;
    EXPECT_EQ(run.out, ShareLine(shared) + ShareLine(shared));
    // The shared picture is the screen as it stood after the second invite, not the first one
    // and not with the dialog.
    const std::string picture = ReadBytes(shared);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture, ReadBytes(second));
    EXPECT_NE(picture, ReadBytes(first));
    EXPECT_NE(ReadBytes(first), ReadBytes(withDialog));
}

}  // namespace
