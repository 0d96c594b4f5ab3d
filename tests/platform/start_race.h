#pragma once

// Two games starting together on a folder whose preferences file is large and damaged: the
// first one's new entries must end up in the live file, whoever moves the damaged file aside.
// Each game is its own process, as two windows are; they are released together by a pipe, and
// the first game writes a second time only once the other has finished, as a game that goes on
// playing does.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/preferences.h"

namespace platform::start_race {

struct Tally {
    int runs = 0;
    int firstOnlyAside = 0;  // the first game's entry only in a ".corrupt-N" copy
    int firstLost = 0;       // in no file at all
    int otherLost = 0;       // an entry of the second game, or the first's later one, missing
    int broken = 0;          // the live file unreadable, or a game that did not end well
};

// About 1 MiB of entries torn before the end line, as a write cut short leaves it: it parses
// to the last line before it is found damaged.
inline std::string LargeTornFile() {
    std::string text = "dotlink-preferences 1\n";
    for (int n = 0; text.size() < 1000 * 1000; ++n)
        text += "Old" + std::to_string(n) + " " + std::to_string(n) + "\n";
    return text + "Old";
}

inline std::string ContentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WaitForByte(int fd) {
    char byte;
    while (::read(fd, &byte, 1) < 0) {
    }
}

// A game that reads the folder, sets `key` and writes; then, when `goOn` is readable, sets
// `laterKey` and writes again. It closes `written` after its first write.
[[noreturn]] inline void Play(const std::filesystem::path& file, int start, int written, int goOn,
                              const char* key, const char* laterKey) {
    ::alarm(60);  // never outlive a test that died
    WaitForByte(start);
    {
        std::ostringstream errors;
        FilePreferenceStore store(file, errors);
        store.SetInt(key, 1);
        store.Flush();
        ::close(written);
        if (laterKey) {
            WaitForByte(goOn);
            store.SetInt(laterKey, 1);
            store.Flush();
        }
    }
    std::_Exit(0);
}

inline bool Holds(const std::filesystem::path& file, const char* key) {
    std::string error;
    const auto entries = DecodePreferences(ContentsOf(file), error);
    return entries && entries->count(key) != 0;
}

// Runs the start `runs` times in `folder` (emptied before each).
inline Tally Run(const std::filesystem::path& folder, int runs) {
    namespace fs = std::filesystem;
    const std::string damaged = LargeTornFile();
    const fs::path file = folder / "preferences.txt";
    Tally tally;
    for (int run = 0; run < runs; ++run) {
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path());
        std::ofstream(file, std::ios::binary) << damaged;
        int start[2], written[2], goOn[2], secondDone[2];
        if (::pipe(start) != 0 || ::pipe(written) != 0 || ::pipe(goOn) != 0 ||
            ::pipe(secondDone) != 0)
            std::abort();
        const pid_t first = ::fork();
        if (first == 0) {
            ::close(start[1]);
            ::close(written[0]);
            ::close(goOn[1]);
            Play(file, start[0], written[1], goOn[0], "First", "FirstLater");
        }
        const pid_t second = ::fork();
        if (second == 0) {
            ::close(start[1]);
            ::close(secondDone[0]);
            Play(file, start[0], secondDone[1], -1, "Second", nullptr);
        }
        for (int fd : {start[0], written[1], goOn[0], secondDone[1]})
            ::close(fd);
        ::close(start[1]);  // both go
        int status = 0;
        bool ended = ::waitpid(second, &status, 0) == second && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
        WaitForByte(written[0]);
        ::close(goOn[1]);  // the first game plays on
        ended = ::waitpid(first, &status, 0) == first && WIFEXITED(status) &&
                WEXITSTATUS(status) == 0 && ended;
        for (int fd : {written[0], secondDone[0]})
            ::close(fd);

        ++tally.runs;
        std::string error;
        if (!ended || !DecodePreferences(ContentsOf(file), error)) {
            ++tally.broken;
            continue;
        }
        if (!Holds(file, "Second") || !Holds(file, "FirstLater")) ++tally.otherLost;
        if (Holds(file, "First")) continue;
        bool aside = false;
        for (const auto& entry : fs::directory_iterator(folder))
            aside = aside || (entry.path().filename().string().starts_with("preferences.txt.c") &&
                              Holds(entry.path(), "First"));
        ++(aside ? tally.firstOnlyAside : tally.firstLost);
    }
    return tally;
}

}  // namespace platform::start_race
