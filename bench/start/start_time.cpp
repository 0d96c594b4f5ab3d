// Exec to first pixels: starts the desktop game and the minimal SDL window in turn, each until
// it says on standard error that its first pixels are shown, and prints the medians and the
// game's time against the yardstick's, pair by pair, beside the goal.
//   bench_start_time [-n RUNS] GAME MINIMAL_WINDOW   (under a display: X11 or Xvfb)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The game may take this much longer than the yardstick to show its first pixels.
constexpr double kGoalRatio = 1.3;
constexpr int kTimeoutMs = 20000;

// Milliseconds from fork to the line naming the first frame, or a negative number when the
// program ended, failed or took too long; the program is then closed.
double TimeToFirstFrame(const std::vector<std::string>& command) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        setenv("DOTLINK_REPORT_START", "1", 1);  // the game's line at its first pixels
        dup2(pipeEnds[1], STDERR_FILENO);
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
        close(pipeEnds[0]);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string seen;
    double ms = -1;
    for (;;) {
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (poll(&readable, 1, kTimeoutMs) <= 0) break;
        char buffer[512];
        ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find("first pixels shown") != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
            break;
        }
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    if (ms < 0)
        std::fprintf(stderr, "bench_start_time: %s showed no pixels: %s\n", command[0].c_str(),
                     seen.c_str());
    return ms;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 11;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "-n") == 0) {
        runs = std::atoi(argv[2]);
        first = 3;
    }
    if (argc - first != 2 || runs < 1) {
        std::fprintf(stderr, "usage: bench_start_time [-n RUNS] GAME MINIMAL_WINDOW\n");
        return 2;
    }
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("dotlink-start-" + std::to_string(getpid()));
    const std::vector<std::string> game = {argv[first], "--data-dir", data.string(), "--window",
                                           "540x960"};
    const std::vector<std::string> minimal = {argv[first + 1], "540", "960"};
    // One start of each first: files cached, the display's server warm.
    if (TimeToFirstFrame(game) < 0 || TimeToFirstFrame(minimal) < 0) return 1;
    std::vector<double> gameMs, minimalMs, ratios;
    for (int i = 0; i < runs; ++i) {
        double a = TimeToFirstFrame(game), b = TimeToFirstFrame(minimal);
        if (a < 0 || b < 0) return 1;
        gameMs.push_back(a);
        minimalMs.push_back(b);
        ratios.push_back(a / b);
    }
    std::filesystem::remove_all(data);
    std::printf(
        "exec to first pixels, %d runs in turn (medians): game %.1f ms, minimal SDL window "
        "%.1f ms; game / minimal %.2f (min %.2f, max %.2f), goal below %.1f\n",
        runs, Median(gameMs), Median(minimalMs), Median(ratios),
        *std::min_element(ratios.begin(), ratios.end()),
        *std::max_element(ratios.begin(), ratios.end()), kGoalRatio);
    return 0;
}
