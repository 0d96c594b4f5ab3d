// Two games on one data folder (two windows, or a script beside a running game), each writing
// marks frame after frame and counting its solves in one shared count: the file always reads
// whole, keeps every mark either wrote, and counts every solve of both.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/headless_host.h"
#include "scene/game.h"
#include "services/pref_keys.h"
#include "tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMarksPerGame = 240;

// Game `which` (0 or 1) marks levels of its own packs, one a frame, and flips the shared sound
// entry now and then, as both players would.
int MarkOf(int which, int n) {
    return 1 + (n + which) % 2;
}
std::string KeyOf(int which, int n) {
    return prefkeys::LevelMark(1 + which * 2 + n / 120, 1 + n % 120);
}

[[noreturn]] void PlayGame(int which, const fs::path& folder, int startPipe) {
    char go;
    while (::read(startPipe, &go, 1) > 0) {
    }  // both games start together, when the test closes the pipe
    platform::headless::HeadlessHost host(static_cast<std::uint64_t>(which) + 1);
    game::Game game(host, game::GameOptions{{1080, 1920}, folder});
    game.Start();
    for (int n = 0; n < kMarksPerGame; ++n) {
        game.Prefs().SetInt(KeyOf(which, n), MarkOf(which, n));
        if (n % 7 == which) prefkeys::ToggleSound(game.Prefs());
        prefkeys::CountOne(game.Prefs(), prefkeys::EndlessSolved(5, 1));
        game.RunFrame(1.0f / 60);
    }
    game.Prefs().Close();  // as the game does when it quits
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SharedDataFolder, TwoGamesKeepEveryMarkEitherWrote) {
    const testsupport::TemporaryFolder temporary("dotlink-shared");
    const fs::path folder = temporary.path;
    const fs::path file = folder / "preferences.txt";

    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t games[2];
    for (int which = 0; which < 2; ++which) {
        games[which] = ::fork();
        ASSERT_GE(games[which], 0);
        if (games[which] == 0) {
            ::close(start[1]);
            PlayGame(which, folder, start[0]);
        }
    }
    ::close(start[0]);
    ::close(start[1]);

    // While they play, every read of the live file is whole.
    int reads = 0, torn = 0;
    std::string firstTorn;
    for (int running = 2; running > 0;) {
        if (fs::exists(file)) {
            const std::string text = Contents(file);
            std::string error;
            ++reads;
            if (!platform::DecodePreferences(text, error) && ++torn == 1) firstTorn = error;
        }
        running = 0;
        for (pid_t game : games)
            running += ::waitpid(game, nullptr, WNOHANG) == 0;
    }
    for (pid_t game : games) {
        int status = 0;
        ::waitpid(game, &status, 0);
    }
    EXPECT_EQ(torn, 0) << torn << " of " << reads << " reads torn, first: " << firstTorn;

    std::string error;
    auto entries = platform::DecodePreferences(Contents(file), error);
    ASSERT_TRUE(entries) << error;
    int lost = 0;
    std::string firstLost;
    for (int which = 0; which < 2; ++which)
        for (int n = 0; n < kMarksPerGame; ++n) {
            auto found = entries->find(KeyOf(which, n));
            if ((found == entries->end() || found->second != MarkOf(which, n)) && ++lost == 1)
                firstLost = KeyOf(which, n);
        }
    EXPECT_EQ(lost, 0) << lost << " of " << 2 * kMarksPerGame << " marks lost, first " << firstLost;
    EXPECT_EQ((*entries)[prefkeys::EndlessSolved(5, 1)], 2 * kMarksPerGame);
    // Only the file itself and its folder's backups of nothing: no debris, no damage found.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "preferences.txt") << "left behind: " << entry.path();
}

}  // namespace
