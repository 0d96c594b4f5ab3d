// The preferences file against what a player's machine puts in its way: hand edits, pipes and
// links at its name, a lock another process keeps, a full store, failing writes, and two games
// starting together on a damaged file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/data_folder.h"
#include "platform/core/preferences.h"
#include "tests/platform/preferences_fixture.h"
#include "tests/platform/start_race.h"
#include "tests/platform/write_blocker.h"

namespace platform {
namespace {

int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::optional<PreferenceEntries> Decoded(const fs::path& file) {
    std::string error;
    return DecodePreferences(Contents(file), error);
}

mode_t ModeOf(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `body` in a child process and returns what it wrote to its errors stream. A child that
// hangs is ended by an alarm long past any bounded wait, so a hang fails the test instead of
// stopping the suite.
template <typename Body>
std::string InChild(const fs::path& folder, Body body) {
    const fs::path said = folder / "child-said";
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        std::ostringstream errors;
        const int status = body(errors);
        std::ofstream(said) << errors.str();
        std::_Exit(status);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the child hung or died, status " << status;
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    std::string text = Contents(said);
    fs::remove(said);
    return text;
}

TEST_F(PreferencesTest, HandEditedFileKeepsEveryEntryAndIsWrittenBackWhole) {
    const std::string good = WrittenFile();  // P3L17 2, PackNo 3, Sound 1
    struct Case {
        const char* edit;
        std::string contents;
        PreferenceEntries entries;
        const char* how;  // part of the report
    };
    const Case cases[] = {
        {"a value changed",
         Replaced(good, "PackNo 3", "PackNo 4"),
         {{"P3L17", 2}, {"PackNo", 4}, {"Sound", 1}},
         "checksum mismatch"},
        {"a line added",
         Replaced(good, "Sound 1\n", "Sound 1\nTTB 2\n"),
         {{"P3L17", 2}, {"PackNo", 3}, {"Sound", 1}, {"TTB", 2}},
         "counts 3 entries, found 4"},
        {"a line removed",
         Replaced(good, "PackNo 3\n", ""),
         {{"P3L17", 2}, {"Sound", 1}},
         "counts 3 entries, found 2"},
        // Kept as it stands: the readers of each entry bound what they read.
        {"a value out of range",
         Replaced(good, "PackNo 3", "PackNo 99"),
         {{"P3L17", 2}, {"PackNo", 99}, {"Sound", 1}},
         "checksum mismatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        Overwrite(file_, c.contents);
        std::ostringstream errors;
        {
            FilePreferenceStore store(file_, errors);
            for (const auto& [key, value] : c.entries)
                EXPECT_EQ(store.GetInt(key), value) << key;
            store.EndOfFrame();
        }
        const std::string report = errors.str();
        EXPECT_EQ(LineCount(report), 1) << report;
        EXPECT_TRUE(
            report.starts_with("dotlink: preferences " + file_.string() + ": edited by hand ("))
            << report;
        EXPECT_TRUE(Contains(report, c.how)) << report;
        EXPECT_EQ(Names(dir_), std::vector<std::string>{"prefs.txt"}) << "moved aside";
        EXPECT_EQ(Decoded(file_), c.entries) << Contents(file_);
        std::ostringstream again;
        FilePreferenceStore restarted(file_, again);
        EXPECT_EQ(again.str(), "");
    }
}

// A pipe at the file's name would hold the start until something wrote to it; one behind a
// link may be anyone's, so it is left alone.
TEST_F(PreferencesTest, NamedPipeAtTheNameOrBehindALinkNeverHoldsTheStart) {
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    std::string said = InChild(dir_, [&](std::ostream& errors) {
        FilePreferenceStore store(file_, errors);
        store.SetInt("Sound", 1);
        store.EndOfFrame();
        return 0;
    });
    EXPECT_EQ(LineCount(said), 1) << said;
    EXPECT_TRUE(Contains(said, "cannot read: not a regular file (a named pipe); moved aside to " +
                                   file_.string() + ".corrupt-1"))
        << said;
    ASSERT_TRUE(fs::is_fifo(file_.string() + ".corrupt-1"));  // else reading the file would wait
    EXPECT_EQ(Decoded(file_), (PreferenceEntries{{"Sound", 1}}));

    fs::remove(file_);
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("pipe", file_);
    said = InChild(dir_, [&](std::ostream& errors) {
        FilePreferenceStore store(file_, errors);
        store.SetInt("Sound", 1);
        store.EndOfFrame();
        return store.GetInt("Sound") == 1 ? 0 : 1;
    });
    EXPECT_EQ(LineCount(said), 1) << said;
    EXPECT_TRUE(Contains(said, pipe.string() + ": cannot read: not a regular file (a named pipe)"
                                               "; playing on with preferences in memory"))
        << said;
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_TRUE(fs::is_fifo(pipe));
}

// Another process keeps the folder's lock: the first write gives up after the bounded wait and
// says why once; the change waits in memory, the game never waits again, and the change is saved
// as soon as the lock is free.
TEST_F(PreferencesTest, LockKeptByAnotherProcessIsWaitedForABoundedTime) {
    const std::string written = EncodePreferences({{"PackNo", 3}});
    Overwrite(file_, written);
    int holding[2], release[2];
    ASSERT_EQ(::pipe(holding), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::alarm(60);  // a store that never gives up would wait until this ends the holder
        ::close(release[1]);
        const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) std::_Exit(1);
        ::close(holding[1]);
        char byte;
        while (::read(release[0], &byte, 1) < 0) {
        }
        std::_Exit(0);
    }
    ::close(holding[1]);
    ::close(release[0]);
    char byte;
    ASSERT_EQ(::read(holding[0], &byte, 1), 0) << "the holder did not take the lock";

    std::ostringstream errors;
    {
        FilePreferenceStore store(file_, errors);
        EXPECT_EQ(store.GetInt("PackNo"), 3);
        store.SetInt("Sound", 1);
        store.EndOfFrame();  // waits out the lock once
        const std::string report = errors.str();
        EXPECT_EQ(LineCount(report), 1) << report;
        EXPECT_TRUE(Contains(report, "dotlink: preferences " + file_.string() +
                                         ": another process has held the lock on " + dir_.string() +
                                         " for 2 s; keeping the changes in memory and saving "
                                         "them once the lock is free"))
            << report;
        EXPECT_EQ(store.GetInt("Sound"), 1);
        store.EndOfFrame();
        EXPECT_EQ(LineCount(errors.str()), 1) << errors.str();
    }
    // Quitting waits for the lock once more, then says that the change is lost.
    EXPECT_EQ(LineCount(errors.str()), 2) << errors.str();
    EXPECT_TRUE(Contains(errors.str(),
                         "the last changes are lost, they could not be saved in " + dir_.string()))
        << errors.str();
    EXPECT_EQ(Contents(file_), written);

    // A damaged file cannot be moved aside without the lock: it stays as it is.
    Overwrite(file_, "garbage\n");
    {
        std::ostringstream damaged;
        FilePreferenceStore store(file_, damaged);
        EXPECT_EQ(LineCount(damaged.str()), 1) << damaged.str();
        EXPECT_TRUE(Contains(damaged.str(), "not a preferences file")) << damaged.str();
        EXPECT_TRUE(Contains(damaged.str(), "held the lock")) << damaged.str();
        EXPECT_EQ(Contents(file_), "garbage\n");
    }

    // A change made while the lock is held is written by the first frame after it is freed.
    Overwrite(file_, written);
    std::ostringstream waiting;
    FilePreferenceStore store(file_, waiting);
    store.SetInt("Sound", 1);
    store.EndOfFrame();
    store.EndOfFrame();
    EXPECT_EQ(LineCount(waiting.str()), 1) << waiting.str();
    EXPECT_TRUE(store.Dirty());
    EXPECT_EQ(Contents(file_), written);

    ::close(release[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the holder was ended by its alarm: the store waited without end";
    store.EndOfFrame();
    EXPECT_FALSE(store.Dirty());
    EXPECT_EQ(Contents(file_), EncodePreferences({{"PackNo", 3}, {"Sound", 1}}));
    EXPECT_EQ(LineCount(waiting.str()), 1) << waiting.str();
}

// The file never grows past what a start reads: an entry that does not fit is refused, said
// once, and everything else is kept.
TEST_F(PreferencesTest, EntriesPastTheSizeLimitAreRefusedAndTheFileStaysReadable) {
    std::ostringstream errors;
    int accepted = 0;
    {
        FilePreferenceStore store(file_, errors);
        for (int n = 0; n < 100000 && errors.str().empty(); ++n) {
            store.SetInt("Entry" + std::to_string(n), n);
            accepted += store.GetInt("Entry" + std::to_string(n)) == n;
        }
        EXPECT_GT(accepted, 1000);
        store.SetInt("OneMoreLongerThanTheRest", 1);
        store.EndOfFrame();
        EXPECT_EQ(store.GetInt("OneMoreLongerThanTheRest"), 0);
    }
    EXPECT_EQ(LineCount(errors.str()), 1) << errors.str();
    EXPECT_TRUE(Contains(errors.str(), "full (at most 1048576 bytes); not keeping \"Entry"))
        << errors.str();
    EXPECT_LE(fs::file_size(file_), kMaxPreferencesBytes);
    std::ostringstream restart;
    FilePreferenceStore again(file_, restart);
    EXPECT_EQ(restart.str(), "");
    EXPECT_EQ(again.GetInt("Entry" + std::to_string(accepted - 1)), accepted - 1);
}

// Two games, each within the limit, whose entries together pass it: the write is refused and
// the file stays as it was.
TEST_F(PreferencesTest, MergeThatWouldPassTheSizeLimitLeavesTheFileAsItWas) {
    const auto fill = [](FilePreferenceStore& store, const std::string& prefix) {
        for (int n = 0; n < 35000; ++n)
            store.SetInt(prefix + std::to_string(n), n);
    };
    std::ostringstream errors;
    FilePreferenceStore second(file_, errors);
    {
        FilePreferenceStore first(file_, errors);
        fill(first, "First");
        first.EndOfFrame();
    }
    const std::string firstWrote = Contents(file_);
    fill(second, "Second");
    second.EndOfFrame();
    EXPECT_EQ(LineCount(errors.str()), 1) << errors.str();
    EXPECT_TRUE(Contains(errors.str(), "would pass 1048576 bytes")) << errors.str();
    EXPECT_TRUE(Contents(file_) == firstWrote) << "the file changed";  // too long to print
}

// The desktop game closes its store after the last frame; the headless tool leaves it to the
// store's end. Either way one line says what is lost.
TEST_F(PreferencesTest, LastWriteThatFailsAtExitSaysTheChangesAreLost) {
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "ended");
        std::ostringstream errors;
        std::optional<NoFileMayGrow> blocker;  // outlives the store: in force as it ends
        {
            FilePreferenceStore store(file_, errors);
            store.SetInt("Sound", 1);
            store.EndOfFrame();
            blocker.emplace();
            store.SetInt("PackNo", 2);
            if (closed) store.Close();
        }
        blocker.reset();
        const std::string said = errors.str();
        EXPECT_EQ(LineCount(said), 1) << said;
        EXPECT_TRUE(
            said.starts_with("dotlink: preferences: the last changes are lost, they "
                             "could not be saved in " +
                             dir_.string() + ": cannot write"))
            << said;
        EXPECT_EQ(Decoded(file_), (PreferenceEntries{{"Sound", 1}}));
        fs::remove(file_);
    }

    std::ostringstream quiet;
    {
        FilePreferenceStore store(file_, quiet);
        store.SetInt("PackNo", 2);
        store.Close();
        EXPECT_EQ(Decoded(file_), (PreferenceEntries{{"PackNo", 2}}));
    }
    EXPECT_EQ(quiet.str(), "") << "a write that succeeds at exit said something";
}

TEST_F(PreferencesTest, WritesKeepTheFilesModeAndGoWhereALinkPoints) {
    for (const fs::perms mode :
         {fs::perms::owner_read | fs::perms::owner_write,
          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        Overwrite(file_, EncodePreferences({{"Sound", 1}}));
        fs::permissions(file_, mode);
        FilePreferenceStore store(file_);
        store.SetInt("PackNo", 2);
        store.EndOfFrame();
        EXPECT_EQ(ModeOf(file_), static_cast<mode_t>(mode));
        EXPECT_EQ(Decoded(file_), (PreferenceEntries{{"PackNo", 2}, {"Sound", 1}}));
        fs::remove(file_);
    }

    // A link into another folder, whose file does not exist yet, then does, then is damaged.
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directory(elsewhere);
    const fs::path real = elsewhere / "real.txt";
    fs::create_symlink("elsewhere/real.txt", file_);
    std::ostringstream errors;
    for (const char* key : {"Sound", "PackNo"}) {
        FilePreferenceStore store(file_, errors);
        store.SetInt(key, 1);
        store.EndOfFrame();
    }
    EXPECT_EQ(errors.str(), "");
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(Decoded(real), (PreferenceEntries{{"PackNo", 1}, {"Sound", 1}}));
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"elsewhere", "prefs.txt"}));
    EXPECT_EQ(Names(elsewhere), std::vector<std::string>{"real.txt"});

    Overwrite(real, "garbage\n");
    {
        FilePreferenceStore store(file_, errors);
        store.SetInt("Sound", 1);
        store.EndOfFrame();
    }
    EXPECT_TRUE(Contains(errors.str(), "moved aside to " + real.string() + ".corrupt-1"))
        << errors.str();
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(Contents(real.string() + ".corrupt-1"), "garbage\n");
    EXPECT_EQ(Decoded(real), (PreferenceEntries{{"Sound", 1}}));
}

// A running game whose file is gone, or replaced by one that lacks what it wrote, writes all
// of its entries again; an entry another game wrote meanwhile stays.
TEST_F(PreferencesTest, FileGoneOrReplacedGetsEveryEntryOfTheRunningGameAgain) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "gone");
        FilePreferenceStore store(file_);
        store.SetInt("P1L1", 1);
        store.SetInt("Sound", 1);
        store.EndOfFrame();
        fs::remove(file_);
        if (replaced) Overwrite(file_, EncodePreferences({{"Other", 5}}));
        store.SetInt("P1L2", 2);
        store.EndOfFrame();
        PreferenceEntries expected{{"P1L1", 1}, {"P1L2", 2}, {"Sound", 1}};
        if (replaced) expected.emplace("Other", 5);
        EXPECT_EQ(Decoded(file_), expected);
        fs::remove(file_);
    }
}

// A file put back from an older copy lacks what the game wrote since, so the game cannot tell
// which of the copy's counts it already holds: its counts are written as it has them, never
// added to the copy's again, and a count the copy holds higher is kept.
TEST_F(PreferencesTest, FilePutBackFromACopyDoesNotCountTwice) {
    FilePreferenceStore store(file_);
    store.SetMergeRules([](std::string_view key) {
        return key.starts_with("ESolved") ? MergeRule::kCount : MergeRule::kOwn;
    });
    store.SetInt("ESolved51", 5);
    store.SetInt("ESolved61", 1);
    store.EndOfFrame();
    store.SetInt("P1L1", 1);
    store.EndOfFrame();
    Overwrite(file_, EncodePreferences({{"ESolved51", 5}, {"ESolved61", 3}}));
    store.SetInt("ESolved51", 6);
    store.EndOfFrame();
    EXPECT_EQ(Decoded(file_), (PreferenceEntries{{"ESolved51", 6}, {"ESolved61", 3}, {"P1L1", 1}}));
    EXPECT_EQ(store.GetInt("ESolved61"), 3);
}

// Two games start together on a large damaged file. Each start is a race, so it runs many
// times (the old store failed a third of them); DOTLINK_START_RACE_RUNS asks for more. A
// sanitizer build, ten times slower at reading the file, looks for memory faults in fewer.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kStartRaceRuns = 6;
#else
constexpr int kStartRaceRuns = 20;
#endif

TEST_F(PreferencesTest, GamesStartingTogetherOnADamagedFileKeepEachOthersEntries) {
    const char* asked = std::getenv("DOTLINK_START_RACE_RUNS");
    const int runs = asked ? std::atoi(asked) : kStartRaceRuns;
    const start_race::Tally tally = start_race::Run(dir_, runs);
    std::cout << "start race: " << tally.runs << " runs, first game's entry only in a backup "
              << tally.firstOnlyAside << ", lost " << tally.firstLost << ", other entries lost "
              << tally.otherLost << ", broken " << tally.broken << "\n";
    EXPECT_EQ(tally.firstOnlyAside, 0);
    EXPECT_EQ(tally.firstLost, 0);
    EXPECT_EQ(tally.otherLost, 0);
    EXPECT_EQ(tally.broken, 0);
}

}  // namespace
}  // namespace platform
