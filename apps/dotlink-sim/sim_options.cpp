/*
 * Turns dotlink-sim's command-line values into an Options record, refusing bad ones before a run
 * can use them. One table holds each option's help text next to a handler that checks the value
 * and stores it in the CommandLine it is given. A handler answers with an empty string on success
 * and with the message to show otherwise. The date handler leans on ParseDate for the calendar
 * check, then asks the platform whether the local zone had that day.
 */
#include "apps/dotlink-sim/sim_options.h"

#include <chrono>
#include <system_error>

#include "apps/dotlink-sim/script.h"
#include "platform/core/local_date.h"

namespace sim {

namespace {

// The shortest --dt: `wait` (up to a million seconds) then still counts its frames in range.
constexpr double kShortestFrame = 1e-4;

const cli::Option<CommandLine> kOptions[] = {
    {{"screen", 0, "WxH", "screen size in pixels (default 1080x1920)"},
     [](CommandLine& line, const std::string& v) -> std::string {
         // Both numbers are parsed as long long and held to 1..20000 first, so the narrowing to
         // int below cannot lose anything. For "1080x1920" the x is at index 4, giving "1080" and
         // "1920".
         long long w, h;
         std::size_t x = v.find('x');
         if (x == std::string::npos || !ParseInt(v.substr(0, x), w) ||
             !ParseInt(v.substr(x + 1), h) || w < 1 || h < 1 || w > 20000 || h > 20000)
             return "--screen must be WxH with positive sizes, got '" + v + "'";
         line.options.screen = {static_cast<int>(w), static_cast<int>(h)};
         return {};
     }},
    {{"data-dir", 0, "DIR",
      "persistent data folder; the same DIR again is a restart\n"
      "(default: a new temporary folder, removed at exit)"},
     [](CommandLine& line, const std::string& v) -> std::string {
         if (v.empty()) return "--data-dir needs a folder";
         // Made when missing, as the game makes its own.
         std::error_code error;
         // A folder that already exists is no error, which lets a second run reuse it. The
         // error_code overload reports failure through `error` instead of throwing, so it can
         // become an ordinary option message.
         std::filesystem::create_directories(v, error);
         if (error) return "cannot create the data folder '" + v + "': " + error.message();
         if (!std::filesystem::is_directory(v)) return "--data-dir '" + v + "' is not a folder";
         line.options.dataDir = v;
         return {};
     }},
    {{"seed", 0, "N", "seed every pseudo-random generator from N (repeatable runs)"},
     [](CommandLine& line, const std::string& v) -> std::string {
         long long seed;
         // The sign is checked before the cast to unsigned, where -1 would otherwise turn into
         // 18446744073709551615.
         if (!ParseInt(v, seed) || seed < 0)
             return "--seed needs a non-negative integer, got '" + v + "'";
         line.options.seed = static_cast<std::uint64_t>(seed);
         return {};
     }},
    {{"dt", 0, "SECONDS", "time of one frame, from 0.0001 to 10 (default 1/60)"},
     [](CommandLine& line, const std::string& v) -> std::string {
         double dt;
         // Shorter frames would make a long wait more frames than can be counted.
         if (!ParseFloat(v, dt) || dt < kShortestFrame || dt > 10)
             return "--dt needs seconds from 0.0001 to 10, got '" + v + "'";
         line.options.dt = dt;
         return {};
     }},
    {{"date", 0, "YYYY-MM-DD", "the local date the game sees, from noon (default: the host's)"},
     [](CommandLine& line, const std::string& v) -> std::string {
         // The result is stored first and tested after, so a refused text leaves the date empty.
         if (!(line.options.date = ParseDate(v)))
             return "--date needs a day written YYYY-MM-DD, got '" + v + "'";
         // A zone that moved across the date line skipped a day: its clock never shows it.
         if (!platform::LocalDateExists(*line.options.date))
             return "--date " + v + " is a day the local time zone skipped";
         return {};
     }},
    {{"touch", 0, nullptr, "the pointer is a finger on a touch screen (default: a mouse)"},
     [](CommandLine& line, const std::string&) -> std::string {
         line.options.touch = true;
         return {};
     }},
    {{"help", 'h', nullptr, "this text, then exit"},
     [](CommandLine& line, const std::string&) -> std::string {
         line.help = true;
         return {};
     }},
    {{"version", 'V', nullptr, "the version, then exit"},
     [](CommandLine& line, const std::string&) -> std::string {
         line.version = true;
         return {};
     }},
};

}  // namespace

// The span points into a table with static storage, so it stays valid for the whole run.
std::span<const cli::Option<CommandLine>> CommandLineOptions() {
    return kOptions;
}

std::optional<int> ParseDate(const std::string& text) {
    // The fixed length and dash positions make the substr calls below safe to cut at 0, 5 and 8,
    // and refuse short forms such as "2024-2-9".
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    long long y = 0, m = 0, d = 0;
    if (!ParseInt(text.substr(0, 4), y) || !ParseInt(text.substr(5, 2), m) ||
        !ParseInt(text.substr(8, 2), d))
        return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year{static_cast<int>(y)},
                                          std::chrono::month{static_cast<unsigned>(m)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    if (y < 1900 || !day.ok()) return std::nullopt;
    // Each part gets its own decimal places: 2024-02-29 gives 20240000 + 200 + 29 = 20240229.
    return static_cast<int>(y * 10000 + m * 100 + d);
}

}  // namespace sim
