/*
 * Checks the script language and the program around it, from splitting a line into tokens to exit
 * statuses and messages. Most tests hand a script to RunText, which calls sim::RunScript with
 * string streams; those about arguments, standard input or pipes go through RunMain, which calls
 * sim::Main with the process's own streams redirected. The status tells a run that ended well from
 * a failed expect and from bad input. Descriptors, stream buffers, the SIGPIPE action and TMPDIR
 * belong to the whole process, so whatever changes them must put them back before the next test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio_ext.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "apps/dotlink-sim/script.h"
#include "apps/dotlink-sim/sim.h"

namespace {

struct SimRun {
    int status;
    std::string out, err;
};

// With default options no data folder is named, so the run makes a temporary one. Tests that need
// preferences to last from one run to the next pass their own folder in the options.
SimRun RunText(const std::string& text, sim::Options options = {}) {
    std::istringstream script(text);
    std::ostringstream out, err;
    int status = sim::RunScript(script, options, out, err);
    return {status, out.str(), err.str()};
}

TEST(SimScript, TokensHonourQuotesAndEscapes) {
    std::vector<std::string> tokens;
    std::string error;
    ASSERT_TRUE(sim::Tokenize(R"(tap "WellPlayed/Play again"  x "a \"b\" \\c")", tokens, error));
    EXPECT_EQ(tokens,
              (std::vector<std::string>{"tap", "WellPlayed/Play again", "x", R"(a "b" \c)"}));
    // Both are refused: a quote that is never closed, and an escape other than a quote or a
    // backslash. In the raw string, \n is a backslash and a letter, not a line break.
    EXPECT_FALSE(sim::Tokenize(R"(tap "open)", tokens, error));
    EXPECT_FALSE(sim::Tokenize(R"(tap "bad \n escape")", tokens, error));
}

TEST(SimScript, BadLinesStopWithStatusTwoNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\n\n# comment\njump 3\n", "line 4: unknown command 'jump'"},
        {"frames x\n", "line 1: N must be an integer"},
        {"press 10\n", "line 1: usage: press X Y"},
        {"expect visible HomeScene maybe\n", "line 1: expected true or false"},
        {"set pref \"Bad key\" 1\n", "line 1: preference key must be ASCII letters and digits"},
        {"print nothing\n", "line 1: unknown print target 'nothing'"},
        {"expect sounds Boom\n", "line 1: unknown sound 'Boom'"},
        {"tap \"unterminated\n", "line 1: unterminated quoted token"},
        {"frames 2\ntap NoSuchThing\n", "line 2: unknown object 'NoSuchThing'"},
        {"tap Home\n", "line 1: ambiguous name 'Home'"},
        {"open 9 1\n", "line 1: pack 9 has no level 1"},
        {"frames -3\n", "line 1: N is out of range"},
        {"wait -1\n", "line 1: S is out of range"},
        {"open 4294967297 1\n", "line 1: PACK and LEVEL is out of range"},
        {"set pref Foo 4294967297\n", "line 1: V is out of range"},
        {"expect pref\n", "line 1: usage: expect pref KEY V"},
        {"expect pref Sound\n", "line 1: usage: expect pref KEY V"},
        // Key names are exactly the listed ones: no other case, no modifier they do not take.
        {"key Left\n", "line 1: usage: key back"},
        {"key ctrl+tab\n", "line 1: usage: key back"},
        {"key shift+z\n", "line 1: usage: key back"},
        {"key ctrl+\n", "line 1: usage: key back"},
        {"key return\n", "line 1: usage: key back"},
        {"key space enter\n", "line 1: usage: key back"},
        // Script bytes that could steer a terminal are echoed escaped.
        {"tap \x1b[2Jred\x07\xc2\x9b\xff\n",
         "line 1: unknown object '\\x1b[2Jred\\x07\\xc2\\x9b\\xff'"},
        {"frames 1\n\x1b]0;title\n", "line 2: unknown command '\\x1b]0;title'"},
        {"tap \"H\xc3\xa9\"\n", "line 1: unknown object 'H\xc3\xa9'"},
        {"screenshot no-such-folder/shot.png\n",
         "line 1: screenshot no-such-folder/shot.png: there is no folder 'no-such-folder'"},
    };
    for (const Case& c : cases) {
        SimRun run = RunText(c.script);
        EXPECT_EQ(run.status, sim::kBadScript) << c.script;
        // A search rather than a comparison, because a usage message may go on after the part
        // given in the case.
        EXPECT_NE(run.err.find(std::string("dotlink-sim: ") + c.message), std::string::npos)
            << c.script << " gave: " << run.err;
    }
}

// A line may hold 64 KiB: one byte more stops the run at that line, read no further than it.
TEST(SimScript, LineOverSixtyFourKiBIsBadAndReadNoFurther) {
    const std::string before = "frames 1\n";
    // The longest allowed line, one byte more, and a line far beyond the limit.
    for (const std::size_t length :
         {sim::kMaxScriptLine, sim::kMaxScriptLine + 1, 16 * sim::kMaxScriptLine}) {
        std::istringstream script(before + "#" + std::string(length - 1, 'a') + "\nfrmes 1\n");
        std::ostringstream out, err;
        EXPECT_EQ(sim::RunScript(script, {}, out, err), sim::kBadScript);
        if (length <= sim::kMaxScriptLine) {
            EXPECT_EQ(err.str(), "dotlink-sim: line 3: unknown command 'frmes'\n") << length;
            continue;
        }
        EXPECT_EQ(err.str(), "dotlink-sim: line 2: longer than 64 KiB (65536 bytes)\n") << length;
        // Reading may go one byte past the limit, the byte that proves the line too long. If the
        // stream had run to its end, tellg would give -1, which the cast turns into a huge number,
        // so that fails here too.
        EXPECT_LE(static_cast<std::size_t>(script.tellg()), before.size() + sim::kMaxScriptLine + 1)
            << length;
    }
}

TEST(SimScript, FailedExpectStopsWithStatusOne) {
    SimRun run = RunText("expect visible HomeScene false\nprint level\n");
    EXPECT_EQ(run.status, sim::kExpectFailed);
    EXPECT_EQ(run.err, "dotlink-sim: line 1: expected visible HomeScene false, got true\n");
    EXPECT_EQ(run.out, "");  // the run stopped at the failure
}

TEST(SimScript, FreshStartShowsTheHomeScreen) {
    // Sounds are printed twice because printing empties the record: the first line has the click
    // heard since the start, the second has none.
    SimRun run = RunText(
        "expect visible HomeScene true\n"
        "expect visible BoardObject false\n"
        "expect visible Level60 false\n"
        "expect visible TimeTrack false\n"
        "expect label Easy/Level \"0/60\"\n"
        "expect label \"8 * 8 connect/Level\" \"0/90\"\n"
        "expect sprite Sound SoundOn\n"
        "print sounds\n"
        "print sounds\n"
        "print label Extreme/Level\n"
        "print pref Sound\n");
    EXPECT_EQ(run.status, sim::kOk) << run.err;
    EXPECT_EQ(run.out,
              "sounds ButtonClick\n"
              "sounds none\n"
              "label Extreme/Level \"0/60\"\n"
              "pref Sound 0\n");
}

TEST(SimScript, LinesRunInOrderSoAnEarlierQuitOrFailureWins) {
    // Lines are read as they are reached, so the unknown command after the quit is never seen and
    // the run still ends well.
    SimRun quit = RunText("key back\nfrobnicate\n");
    EXPECT_EQ(quit.status, sim::kOk) << quit.err;
    EXPECT_EQ(quit.out, "quit\n");
    SimRun failed = RunText("expect level 5\nfrobnicate\n");
    EXPECT_EQ(failed.status, sim::kExpectFailed) << failed.err;
    SimRun late = RunText("print pref Sound\nfrobnicate\n");
    EXPECT_EQ(late.status, sim::kBadScript);
    EXPECT_EQ(late.out, "pref Sound 0\n");  // the good line ran before the bad one was read
    EXPECT_NE(late.err.find("line 2: unknown command"), std::string::npos) << late.err;
}

TEST(SimScript, PlayersOnlyTouchTheScreen) {
    // The second page of a pack is parked one screen width to the right.
    SimRun run = RunText("tap Easy\ntap NextLevelNo/Button1\n");
    // An object that exists but cannot be touched is an error in the script, not a failed expect.
    EXPECT_EQ(run.status, sim::kBadScript);
    EXPECT_NE(run.err.find("line 2: 'Button1' is off the screen"), std::string::npos) << run.err;
}

TEST(SimScript, ColourToleranceIsTheSameBothWays) {
    // The "Best" label is drawn in (0.72, 0.76, 0.84).
    SimRun run = RunText(
        "expect colour Best 0.718 0.762 0.842 1\n"
        "expect colour Best 0.722 0.758 0.838 1\n");
    EXPECT_EQ(run.status, sim::kOk) << run.err;
    EXPECT_EQ(RunText("expect colour Best 0.717 0.76 0.84 1\n").status, sim::kExpectFailed);
}

TEST(SimScript, BackKeyQuitsAndTheRestIsNotRun) {
    SimRun run = RunText("key back\nprint level\n");
    // The board's per-frame step quits on the back key wherever the player is.
    EXPECT_EQ(run.status, sim::kOk) << run.err;
    EXPECT_EQ(run.out, "quit\n");
}

TEST(SimScript, SameDataFolderIsARestart) {
    auto dir =
        std::filesystem::temp_directory_path() /
        ("dotlink-restart-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears what an interrupted earlier run may have left, since old preferences would change
    // what the first run sees.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    sim::Options options;
    options.dataDir = dir;
    // The first run still clicks at its start, as the stored preference is not yet 1 then. The
    // second run reads 1 from the folder, so it starts silent with the SoundOff sprite, and P1L3
    // counts as one solved level in the label.
    SimRun first =
        RunText("set pref Sound 1\nset pref P1L3 2\nexpect sounds ButtonClick\n", options);
    ASSERT_EQ(first.status, sim::kOk) << first.err;
    SimRun second = RunText(
        "expect sounds none\n"
        "expect sprite Sound SoundOff\n"
        "expect pref P1L3 2\n"
        "expect label Easy/Level \"1/60\"\n",
        options);
    EXPECT_EQ(second.status, sim::kOk) << second.err;
    std::filesystem::remove_all(dir);
}

// The command line as a shell runs it: standard input on `input` (a descriptor), and the
// status and what it wrote on standard error.
struct MainRun {
    int status;
    std::string err;
};

// Without a descriptor, standard input is left as it is. The descriptor passed in stays open and
// remains the caller's to close.
MainRun RunMain(std::vector<std::string> args, int input = -1) {
    std::vector<char*> argv;
    args.insert(args.begin(), "dotlink-sim");
    for (std::string& a : args)
        argv.push_back(a.data());
    std::ostringstream err, out;
    // Swapping the buffers catches what is written through std::cerr and std::cout, not what goes
    // straight to the descriptors. The text for std::cout is collected and dropped.
    std::streambuf* savedErr = std::cerr.rdbuf(err.rdbuf());
    std::streambuf* savedOut = std::cout.rdbuf(out.rdbuf());
    int savedIn = -1;
    if (input >= 0) {
        // Keeps a second descriptor for the real standard input, because dup2 closes the one it
        // replaces.
        savedIn = ::dup(STDIN_FILENO);
        ::dup2(input, STDIN_FILENO);
    }
    int status = sim::Main(static_cast<int>(argv.size()), argv.data());
    if (input >= 0) {
        ::dup2(savedIn, STDIN_FILENO);
        ::close(savedIn);
        ::__fpurge(stdin);  // what the run left unread is not the next run's input
        // End-of-file and error marks stay set on both streams until cleared, and the next run
        // would then read nothing.
        std::clearerr(stdin);
        std::cin.clear();
    }
    // The string streams die when this function returns, so the global streams must have their own
    // buffers back by then.
    std::cerr.rdbuf(savedErr);
    std::cout.rdbuf(savedOut);
    return {status, err.str()};
}

TEST(SimCommandLine, UnusableInputsStopWithStatusTwoAndTheReason) {
    const auto folder = std::filesystem::temp_directory_path() / "dotlink-sim-cli-test";
    std::filesystem::remove_all(folder);
    const std::string script = (folder / "ok.sim").string();
    std::filesystem::create_directories(folder);
    // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
    // closed before a run opens it.
    std::ofstream(script) << "frames 1\n";
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The missing script takes two cases because its path stands between the two parts of the
    // message. /proc/self/mem opens but fails at the first read, as nothing is mapped at address
    // 0. 0.00005 is just under the smallest step allowed. The data folder cannot be made because
    // its parent is a regular file.
    const Case cases[] = {
        {{(folder / "missing.sim").string()}, "cannot open script '"},
        {{(folder / "missing.sim").string()}, "': No such file or directory"},
        {{"/proc/self/mem"}, "cannot read script '/proc/self/mem': Input/output error"},
        {{folder.string()}, "is a folder"},
        {{"--dt", "1e-300", script}, "--dt needs seconds from 0.0001 to 10"},
        {{"--dt", "0.00005", script}, "--dt needs seconds from 0.0001 to 10"},
        {{"--data-dir", script + "/inside", script}, "cannot create the data folder '"},
    };
    for (const Case& c : cases) {
        MainRun run = RunMain(c.args);
        EXPECT_EQ(run.status, sim::kBadScript) << c.args[0];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args[0] << ": " << run.err;
    }
    // A missing --data-dir is made, parents and all, as the game makes its own.
    const auto made = folder / "new" / "data";
    MainRun run = RunMain({"--data-dir", made.string(), script});
    EXPECT_EQ(run.status, sim::kOk) << run.err;
    EXPECT_TRUE(std::filesystem::is_directory(made));
    std::filesystem::remove_all(folder);
}

TEST(SimCommandLine, StandardInputThatCannotBeReadIsStatusTwo) {
    // A folder can be opened for reading, but read() on it fails, so the error appears when the
    // first line is wanted and not before.
    const int folder = ::open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    MainRun run = RunMain({}, folder);
    ::close(folder);
    EXPECT_EQ(run.status, sim::kBadScript);
    EXPECT_EQ(run.err, "dotlink-sim: cannot read script 'standard input': Is a directory\n");
}

// A huge line from a pipe stops the run without the rest of it being read: the writer cannot
// hand it all over.
TEST(SimCommandLine, HugeLineFromAPipeIsNotReadToItsEnd) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    struct sigaction ignore {
    }, saved{};
    // Writing to a pipe with no reader raises SIGPIPE, which would end the whole test program.
    // Ignored, it lets write() return -1, and that ends the writer's loop.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &saved);
    // 256 * 65536 bytes is 16 MiB, much more than a pipe holds by default, so the writer can
    // finish only if someone keeps reading.
    const std::size_t total = 256 * sim::kMaxScriptLine;
    std::size_t written = 0;
    // Writing blocks once the pipe is full, so it needs a thread of its own while the run reads.
    // The chunks contain no line break and together make one long line.
    std::thread writer([&] {
        const std::string chunk(sim::kMaxScriptLine, '#');
        while (written < total) {
            const ssize_t n = ::write(ends[1], chunk.data(), chunk.size());
            if (n <= 0) break;  // the reader is gone
            written += static_cast<std::size_t>(n);
        }
        ::close(ends[1]);
    });
    MainRun run = RunMain({}, ends[0]);
    ::close(ends[0]);
    // The read end must be closed before this join, or a writer blocked on the full pipe would
    // never wake. RunMain has already put the real standard input back, so no copy of that end is
    // left open. The count is a plain variable shared with the thread and may be read here only
    // after the join.
    writer.join();
    ::sigaction(SIGPIPE, &saved, nullptr);
    EXPECT_EQ(run.status, sim::kBadScript);
    EXPECT_EQ(run.err, "dotlink-sim: line 1: longer than 64 KiB (65536 bytes)\n");
    EXPECT_LT(written, total);
}

TEST(SimCommandLine, TerminalOnStandardInputIsToldWhereCommandsComeFrom) {
    // A pseudo-terminal makes standard input a real terminal: what is written to the master side
    // arrives as if typed. O_NOCTTY keeps it from becoming the test's controlling terminal.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    const char typed[] = "frames 1\n\x04";  // a line, then Ctrl-D
    // The size less one leaves out the closing zero byte. The input is typed before the run starts
    // and waits in the terminal; without the Ctrl-D the run would wait for more lines for ever.
    ASSERT_EQ(::write(master, typed, sizeof typed - 1), static_cast<ssize_t>(sizeof typed - 1));
    MainRun run = RunMain({}, terminal);
    ::close(terminal);
    ::close(master);
    EXPECT_EQ(run.status, sim::kOk) << run.err;
    EXPECT_NE(run.err.find("dotlink-sim: reading commands from standard input"), std::string::npos)
        << run.err;
}

TEST(SimCommandLine, UnusableTemporaryFolderIsOneLineAndStatusTwo) {
    const char* saved = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the pointer from getenv. After that the pointer is used
    // just to tell a variable that was unset from one that was empty.
    const std::string keep = saved ? saved : "";
    // One path does not exist and the other is a file, not a folder.
    for (const char* tmpdir : {"/nonexistent-dotlink", "/etc/passwd"}) {
        ::setenv("TMPDIR", tmpdir, 1);
        SimRun run = RunText("frames 1\n");
        EXPECT_EQ(run.status, sim::kBadScript) << tmpdir;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(std::string("cannot create a temporary data folder in '") + tmpdir),
                  std::string::npos)
            << run.err;
    }
    if (saved)
        ::setenv("TMPDIR", keep.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST(SimCommandLine, HelpListsEveryCommand) {
    testing::internal::CaptureStdout();
    std::string help;
    {
        std::vector<std::string> args = {"dotlink-sim", "--help"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        // A failed EXPECT goes on, so the capture started above is always ended by the next line.
        EXPECT_EQ(sim::Main(2, argv.data()), sim::kOk);
        help = testing::internal::GetCapturedStdout();
    }
    // The space or line break after a name keeps a longer word from standing in for it: "move" is
    // not found in "print moves".
    for (const char* command : {"frames",
                                "wait",
                                "press",
                                "move",
                                "release",
                                "drag",
                                "tap",
                                "key",
                                "open",
                                "set pref",
                                "print label",
                                "print pref",
                                "print level",
                                "print moves",
                                "print paths",
                                "print count",
                                "print sounds",
                                "print host",
                                "expect label",
                                "expect pref",
                                "expect level",
                                "expect moves",
                                "expect visible",
                                "expect enabled",
                                "expect colour",
                                "expect sprite",
                                "expect sounds",
                                "expect count",
                                "screenshot"})
        EXPECT_TRUE(help.find(std::string(command) + " ") != std::string::npos ||
                    help.find(std::string(command) + "\n") != std::string::npos)
            << command;
}

}  // namespace
