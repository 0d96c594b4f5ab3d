/*
 * Checks the in-memory and file-backed preference stores through what they leave behind: values
 * read back, the bytes of the file and the lines sent to an error stream. A file test typically
 * opens a store on prefs.txt, sets integers and calls EndOfFrame, the step that writes changed
 * entries, then opens a second store on the same path to see what reached the disk. Damage tests
 * plant altered text before the store opens, because loading happens in the constructor. Tests
 * that need another user or a sudden death run the store in a forked child, which the parent must
 * reap before it reads the results.
 */
#include "platform/core/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/platform/preferences_fixture.h"
#include "tests/platform/write_blocker.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(MemoryPreferenceStoreTest, AbsentReadsZeroAndSetReplaces) {
    MemoryPreferenceStore store;
    EXPECT_EQ(store.GetInt("Sound"), 0);
    store.SetInt("Sound", 1);
    store.SetInt("BestTT890", 41);
    store.SetInt("Sound", -7);
    EXPECT_EQ(store.GetInt("Sound"), -7);
    EXPECT_EQ(store.GetInt("BestTT890"), 41);
    // The lower-case key was never set, so it reads zero like any absent one.
    EXPECT_EQ(store.GetInt("sound"), 0);  // keys are case-sensitive
    // The second value for Sound replaced the first, so three calls leave two entries.
    EXPECT_EQ(store.Entries().size(), 2u);
}

TEST(MemoryPreferenceStoreTest, RejectsKeysOutsideLettersAndDigits) {
    MemoryPreferenceStore store;
    // The last key is an accented letter in UTF-8: only ASCII letters count. The space and the
    // line end matter most, since the file format separates keys, values and entries with them.
    for (const char* key : {"", "Pack No", "TT-B", "Sound\n", "P3L17.", "\xc3\xa9"}) {
        EXPECT_THROW(store.SetInt(key, 1), std::invalid_argument) << "key \"" << key << "\"";
    }
    // The throw must come before anything is stored, so a rejected key leaves no trace.
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(PreferencesTest, EntriesSurviveARestart) {
    std::ostringstream errors;
    {
        FilePreferenceStore store(file_, errors);
        store.SetInt("Sound", 1);
        store.SetInt("BestTT590", 17);
        // The two ends of the int range must survive the trip through decimal text, including the
        // minimum, whose magnitude does not fit in a positive int.
        store.SetInt("Min", INT_MIN);
        store.SetInt("Max", INT_MAX);
        store.SetInt("Zero", 0);
        store.EndOfFrame();
        // Already clean here, so the entries were written by EndOfFrame and not by the destructor
        // at the closing brace.
        EXPECT_FALSE(store.Dirty());
    }
    FilePreferenceStore again(file_, errors);
    EXPECT_EQ(again.GetInt("Sound"), 1);
    EXPECT_EQ(again.GetInt("BestTT590"), 17);
    EXPECT_EQ(again.GetInt("Min"), INT_MIN);
    EXPECT_EQ(again.GetInt("Max"), INT_MAX);
    EXPECT_EQ(again.GetInt("Zero"), 0);
    // GetInt gives the same answer for a stored zero and an absent key; callers cannot tell them
    // apart.
    EXPECT_EQ(again.GetInt("Never"), 0);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(PreferencesTest, MissingFileIsAnEmptyStoreAndStaysUnwrittenUntilAChange) {
    std::ostringstream errors;
    FilePreferenceStore store(file_, errors);
    EXPECT_EQ(store.GetInt("Sound"), 0);
    store.EndOfFrame();
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(errors.str(), "");
    // Stronger than checking the file alone: no temporary file or backup may appear either.
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PreferencesTest, OnlyFramesThatChangeAnEntryWrite) {
    std::ostringstream errors;
    FilePreferenceStore store(file_, errors);
    store.SetInt("Sound", 1);
    store.SetInt("PackNo", 4);
    EXPECT_TRUE(store.Dirty());
    store.EndOfFrame();
    // Kept to show at the end that the last write differs from the first one as well as from the
    // sentinel.
    const std::string written = Contents(file_);

    // A sentinel in place of the file shows whether a frame wrote. It reads whole, as another
    // game's write would, so a write merges it rather than moving it aside.
    const std::string sentinel = EncodePreferences({{"PackNo", 4}, {"Sentinel", 1}, {"Sound", 1}});
    // The store is not told about this replacement. It still holds PackNo 4 and Sound 1, so the
    // frames below have nothing to write by its own account.
    Overwrite(file_, sentinel);
    store.EndOfFrame();
    EXPECT_EQ(Contents(file_), sentinel) << "a frame without changes wrote";

    store.SetInt("Sound", 1);  // the value it already has
    EXPECT_FALSE(store.Dirty());
    store.EndOfFrame();
    EXPECT_EQ(Contents(file_), sentinel) << "setting an unchanged value wrote";

    store.SetInt("Sound", 0);  // silenced for one call and back
    // Dirtiness depends on the value at the end of the frame compared with the one last written,
    // not on whether SetInt was called: 1 to 0 to 1 is no change.
    store.SetInt("Sound", 1);
    store.EndOfFrame();
    EXPECT_EQ(Contents(file_), sentinel) << "a change undone in the same frame wrote";
    EXPECT_FALSE(store.Dirty());

    // A real change at last: 4 becomes 5, so the sentinel text must be replaced.
    store.SetInt("PackNo", 5);
    store.EndOfFrame();
    EXPECT_NE(Contents(file_), sentinel);
    EXPECT_NE(Contents(file_), written);
    FilePreferenceStore again(file_, errors);
    EXPECT_EQ(again.GetInt("PackNo"), 5);
    EXPECT_EQ(again.GetInt("Sound"), 1);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(PreferencesTest, DamagedFilesAreReportedMovedAsideAndIgnored) {
    const std::string good = WrittenFile();
    // One damaged file: the full text to plant, and a fragment that the report must contain.
    struct Case {
        std::string contents;
        std::string problem;  // part of the report
    };
    const Case cases[] = {
        {"", "empty file"},
        {Replaced(good, "PackNo 3", "PackNo x"), "line 3: bad value \"x\""},
        {Replaced(good, "PackNo 3", "PackNo 99999999999"), "bad value \"99999999999\""},
        {Replaced(good, "PackNo 3", "PackNo +3"), "bad value \"+3\""},
        {Replaced(good, "PackNo 3", "PackNo 3 "), "bad value \"3 \""},
        {Replaced(good, "PackNo 3", "Pack.No 3"), "line 3: bad key \"Pack.No\""},
        {Replaced(good, "PackNo 3", "PackNo"), "line 3: expected \"key value\""},
        {Replaced(good, "PackNo 3", "Sound 3"), "line 4: duplicate key \"Sound\""},
        {Replaced(good, "Sound 1", "Sound\r1"),
         "line 4: expected \"key value\", found \"Sound\\x0d1\""},
        {Replaced(good, "dotlink-preferences 1", "dotlink-preferences 2"),
         "line 1: unsupported version \"2\""},
        {Replaced(good, "dotlink-preferences 1", "PNG"), "line 1: not a preferences file"},
        {good + "Extra 1\n", "line 5: text after the end line"},
        {good.substr(0, good.find("end-of")) + "end-of-preferences\n", "line 5: bad end line"},
        {good.substr(0, good.find("end-of")) + "end-of-preferences 3 xyz\n",
         "line 5: bad end line"},
        {good.substr(0, good.size() - 1), "truncated: line 5 has no line end"},
        {good.substr(0, good.find("Sound")), "truncated: no end line after line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        Overwrite(file_, c.contents);
        std::ostringstream errors;
        FilePreferenceStore store(file_, errors);
        const std::string report = errors.str();
        // The number is always 1 because each pass removes its backup at the end.
        const std::string backup = file_.string() + ".corrupt-1";
        const std::string start = "dotlink: preferences " + file_.string() + ": ";
        const std::string end =
            "; moved aside to " + backup + "; starting with empty preferences\n";
        EXPECT_EQ(report.substr(0, start.size()), start) << report;
        EXPECT_TRUE(report.ends_with(end)) << report;
        // Exactly one line end, even when the damaged text holds control characters: the carriage
        // return case is reported as \x0d.
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
        EXPECT_NE(report.find(c.problem), std::string::npos) << report;
        // The backup must hold the damaged bytes unchanged, so that nothing the player had is
        // lost.
        EXPECT_EQ(Contents(backup), c.contents);
        EXPECT_FALSE(fs::exists(file_));
        // One bad line discards the whole file. Sound is intact in many of the cases, yet it still
        // reads zero.
        EXPECT_EQ(store.GetInt("Sound"), 0);
        EXPECT_EQ(store.GetInt("PackNo"), 0);
        // Frees the first backup name; otherwise the next case would be moved to a higher number
        // and the expected report would not match.
        fs::remove(backup);
    }
}

TEST_F(PreferencesTest, EveryTruncationOfAFileIsDetected) {
    const std::string good = WrittenFile();
    // Cuts at every length from 0 to one byte short of the whole. The last cut loses only the
    // final line end, which must count as damage too.
    for (std::size_t length = 0; length < good.size(); ++length) {
        Overwrite(file_, good.substr(0, length));
        std::ostringstream errors;
        FilePreferenceStore store(file_, errors);
        EXPECT_NE(errors.str(), "") << "a file cut to " << length << " bytes loaded";
        EXPECT_EQ(store.GetInt("Sound"), 0);
        // Clears the backup so that they do not pile up, one for each length.
        fs::remove(file_.string() + ".corrupt-1");
    }
}

TEST_F(PreferencesTest, BackupsNeverOverwriteEarlierOnesAndTheStoreCarriesOn) {
    const fs::path first = file_.string() + ".corrupt-1";
    // Takes the first backup name, which forces the store to look for the next free number.
    Overwrite(first, "earlier backup");
    Overwrite(file_, "garbage\n");
    std::ostringstream errors;
    {
        FilePreferenceStore store(file_, errors);
        EXPECT_NE(errors.str().find("moved aside to " + file_.string() + ".corrupt-2;"),
                  std::string::npos)
            << errors.str();
        // A store that started empty after damage must still save, and the original path is free
        // again because the bad file was moved.
        store.SetInt("Sound", 1);
        store.EndOfFrame();
    }
    EXPECT_EQ(Contents(first), "earlier backup");
    EXPECT_EQ(Contents(file_.string() + ".corrupt-2"), "garbage\n");
    std::ostringstream later;
    // The temporary store lives until the end of this statement, so its report is complete when
    // the next line reads it.
    EXPECT_EQ(FilePreferenceStore(file_, later).GetInt("Sound"), 1);
    EXPECT_EQ(later.str(), "");
}

TEST_F(PreferencesTest, UnreadableFileIsReportedAndMovedAside) {
    fs::create_directory(file_);  // a folder where the file should be
    std::ostringstream errors;
    FilePreferenceStore store(file_, errors);
    EXPECT_NE(errors.str().find("dotlink: preferences " + file_.string() + ": cannot read"),
              std::string::npos)
        << errors.str();
    // The folder itself was renamed, not copied or deleted, which leaves the path free for the
    // regular file written below.
    EXPECT_TRUE(fs::is_directory(file_.string() + ".corrupt-1"));
    store.SetInt("Sound", 1);
    store.EndOfFrame();
    EXPECT_TRUE(fs::is_regular_file(file_));
}

// A file the system will not let the game read is someone's, not damage: the game says so,
// plays on in memory, and never moves or overwrites it. Root reads any file, so as root the
// store runs in a child that has become an unprivileged user.
TEST_F(PreferencesTest, FileThatCannotBeReadIsLeftAloneAndTheGamePlaysOnInMemory) {
    const std::string contents = EncodePreferences({{"PackNo", 3}, {"Sound", 1}});
    Overwrite(file_, contents);
    // Removes even the owner's read permission, so the test also works when it is not run as root.
    fs::permissions(file_, fs::perms::none);
    // With a writable folder, a rename or replacement would succeed. The file can therefore only
    // survive because the store leaves it alone.
    fs::permissions(dir_, fs::perms::all);  // the folder stays writable for everyone
    const fs::path report = dir_ / "report";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user is no longer root, changing the group would be
        // refused. Exit code 3 means the switch failed and 4 means an entry was lost from memory;
        // the parent accepts only 0. The child leaves through _exit so that it does not run the
        // parent's test teardown, which would act on the shared folder.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::ostringstream errors;
        {
            // The inner scope ends the store before the report is saved, so anything its
            // destructor prints is counted too.
            FilePreferenceStore store(file_, errors);
            store.SetInt("Sound", 0);
            store.SetInt("P1L1", 1);
            store.EndOfFrame();
            if (store.GetInt("P1L1") != 1) ::_exit(4);
            for (int frame = 0; frame < 10; ++frame) {
                store.SetInt("Levels", frame);
                store.EndOfFrame();
            }
        }
        // The unnamed stream closes at the end of the statement. That flush is needed because
        // _exit does not flush open streams.
        std::ofstream(report) << errors.str();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string said = Contents(report);
    // Eleven frames and the store's destruction may produce one line in total, not one for each
    // attempt.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(
        said.find("dotlink: preferences " + file_.string() + ": cannot read: Permission denied"),
        std::string::npos)
        << said;
    EXPECT_EQ(said.find("moved aside"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
    // Gives the owner access again so that the parent can compare the contents.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Contents(file_), contents);
}

TEST_F(PreferencesTest, FailedWriteKeepsTheFileAndEntriesAndRetriesOnTheNextChange) {
    std::ostringstream errors;
    FilePreferenceStore store(file_, errors);
    store.SetInt("Sound", 1);
    store.EndOfFrame();
    const std::string before = Contents(file_);

    // Held by pointer so that the block can be lifted halfway through while the same store lives
    // on.
    auto blocker = std::make_unique<NoFileMayGrow>();  // no write can finish
    store.SetInt("PackNo", 2);
    store.EndOfFrame();
    const std::string report = errors.str();
    // Nothing changed since the failed write, so this frame must neither retry nor report,
    // although the store is still dirty.
    store.EndOfFrame();
    const std::string afterQuietFrame = errors.str();
    // Each pass changes Levels and so triggers another failing attempt; all of them belong to the
    // run already reported.
    for (int frame = 0; frame < 30; ++frame) {
        store.SetInt("Levels", frame);
        store.EndOfFrame();
    }
    blocker.reset();
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find(file_.string()), std::string::npos) << report;
    EXPECT_EQ(afterQuietFrame, report) << "retried in a frame without changes";
    EXPECT_EQ(errors.str(), report) << "a run of failed writes reported more than once";
    EXPECT_EQ(Contents(file_), before);
    EXPECT_EQ(store.GetInt("PackNo"), 2);
    // The changes stay pending, and the old file stays whole, until a write succeeds.
    EXPECT_TRUE(store.Dirty());

    // One new change is enough to write all pending entries, so PackNo from the failed frame
    // reaches the disk with it.
    store.SetInt("DisplayLevelNo", 9);
    store.EndOfFrame();
    EXPECT_FALSE(store.Dirty());
    FilePreferenceStore again(file_, errors);
    EXPECT_EQ(again.GetInt("Sound"), 1);
    EXPECT_EQ(again.GetInt("PackNo"), 2);
    EXPECT_EQ(again.GetInt("DisplayLevelNo"), 9);
    EXPECT_EQ(errors.str(), report);
}

TEST_F(PreferencesTest, ChangesLeftAfterAFailedWriteAreWrittenAtExit) {
    std::ostringstream errors;
    {
        FilePreferenceStore store(file_, errors);
        {
            // Declared inside the store's scope, so the block ends before the store is destroyed
            // and the destructor's write can succeed.
            NoFileMayGrow blocker;
            store.SetInt("RateUs", 1);
            store.EndOfFrame();
        }
        EXPECT_TRUE(store.Dirty());
    }  // nothing else changes before the game ends
    FilePreferenceStore again(file_, errors);
    EXPECT_EQ(again.GetInt("RateUs"), 1);
}

// A writer killed at any moment leaves the old or the new file, whole. The child rewrites
// every entry with one generation number per frame, so a mixed or partial file shows.
TEST_F(PreferencesTest, AWriteRemovesOnlyKilledWritersTemporaryFiles) {
    // The target of the symbolic link planted below. It shows whether cleaning up touches the link
    // or what it points to.
    const fs::path outside = dir_ / "outside.txt";
    Overwrite(outside, "not ours");
    // Names that count as leftovers: the store's own file name, then .tmp-, a number, a dash and a
    // number.
    const std::vector<std::string> stray = {"prefs.txt.tmp-123-456", "prefs.txt.tmp-1-0"};
    // Near misses that must stay: no second number, a letter for a number, an empty first number,
    // another file's name, another suffix, and extra text before the name.
    const std::vector<std::string> others = {"prefs.txt.tmp-123", "prefs.txt.tmp-12-x",
                                             "prefs.txt.tmp--1",  "other.txt.tmp-1-2",
                                             "prefs.txt.bak-1-2", "xprefs.txt.tmp-1-2"};
    for (const auto& name : stray)
        Overwrite(dir_ / name, "half a file");
    for (const auto& name : others)
        Overwrite(dir_ / name, "someone else's");
    fs::create_symlink(outside, dir_ / "prefs.txt.tmp-7-7");

    FilePreferenceStore store(file_);
    store.SetInt("Sound", 1);
    store.EndOfFrame();

    for (const auto& name : stray)
        EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    // Asks about the link itself. A plain exists would follow it and report on outside.txt
    // instead.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "prefs.txt.tmp-7-7")));
    for (const auto& name : others)
        EXPECT_EQ(Contents(dir_ / name), "someone else's") << name;
    EXPECT_EQ(Contents(outside), "not ours") << "a planted link was followed";
    EXPECT_EQ(FilePreferenceStore(file_).GetInt("Sound"), 1);
}

TEST_F(PreferencesTest, KilledWriterAlwaysLeavesAWholeFile) {
    constexpr int kIterations = 300;
    constexpr int kKeys = 16;
    constexpr int kMaxLifeMicros = 4000;
    auto keyOf = [](int k) { return "Key" + std::to_string(k); };
    // A fixed seed gives the same sequence of lifetimes on each run, though where a kill lands
    // still depends on the machine.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> life(0, kMaxLifeMicros);

    int generation = 0;
    int advanced = 0;
    for (int i = 0; i < kIterations; ++i) {
        // Taken before the fork, so the child cannot publish a file before there is something to
        // compare with.
        const auto before = FileIdentity(file_);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            ::alarm(10);  // never outlive a parent that died
            FilePreferenceStore store(file_);
            // Continues from the generation on disk and has no exit: only a signal ends this loop,
            // so the child never reaches the parent's code below.
            for (int g = store.GetInt("Generation") + 1;; ++g) {
                for (int k = 0; k < kKeys; ++k)
                    store.SetInt(keyOf(k), g);
                store.SetInt("Generation", g);
                store.EndOfFrame();
            }
        }
        // A slow disk can hold every write past the longest life (fsync under load); every
        // tenth writer lives until it has published a file, so some kills land after a write
        // whatever the machine's speed.
        if (i % 10 == 9) {
            // Waits for a rename to change the file's identity. The non-blocking waitpid returns 0
            // while the child runs, so a child that dies early ends the wait instead of hanging
            // the test.
            while (FileIdentity(file_) == before && ::waitpid(child, nullptr, WNOHANG) == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(life(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Rules out a writer that crashed or was stopped by its own alarm, which would make the
        // checks below meaningless.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;

        std::ostringstream errors;
        FilePreferenceStore store(file_, errors);
        ASSERT_EQ(errors.str(), "") << "iteration " << i;
        const int loaded = store.GetInt("Generation");
        // Equal is allowed, since the kill may come before a rename. Lower would mean that a
        // published file was lost.
        ASSERT_GE(loaded, generation) << "iteration " << i << " lost a written generation";
        for (int k = 0; k < kKeys; ++k) {
            // All keys were set to the same number in one frame. If no file was published yet,
            // they all read zero and still agree.
            ASSERT_EQ(store.GetInt(keyOf(k)), loaded) << "iteration " << i << ", " << keyOf(k);
        }
        // Adds 1 when this writer published something, so the check after the loop can tell that
        // the kills interrupted real work.
        advanced += loaded > generation;
        generation = loaded;
    }
    EXPECT_GT(advanced, 0) << "the writer never finished a write before it was killed";

    // Writers killed between creating and renaming their temporary file leave it behind; the
    // next write removes them.
    const auto strays = [&] {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(dir_))
            n += entry.path().filename().string().starts_with("prefs.txt.tmp-");
        return n;
    };
    const int before = strays();
    {
        // The single write in this scope must clear the leftovers of all the killed writers, not
        // just the latest.
        FilePreferenceStore store(file_);
        store.SetInt("Generation", generation + 1);
        store.EndOfFrame();
    }
    EXPECT_EQ(strays(), 0) << before << " stray temporary files before the last write";
    std::cout << "kill test: " << kIterations << " kills, " << advanced
              << " after new writes, last generation " << generation << "\n";
}

}  // namespace
}  // namespace platform
