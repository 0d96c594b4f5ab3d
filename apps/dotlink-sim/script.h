#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// One line of a script, split into tokens ("quoted tokens" may hold spaces; \" and \\ escape).
struct ScriptLine {
    int number = 0;
    std::vector<std::string> tokens;
};

struct ScriptError {
    int line;
    std::string message;
};

// The longest script line, its line feed not counted.
inline constexpr std::size_t kMaxScriptLine = 64 * 1024;

// Reads a script one command line at a time (blank lines and lines starting with # are
// skipped), so each line runs before the next is read, and checks it against the command table:
// names, argument counts, number formats and ranges. A line longer than kMaxScriptLine is Bad.
// A script that cannot be read to its end (a read error) gives Bad with line 0 and the system's
// reason; `readFailed` tells a read error from the end where the stream cannot (standard input
// read through stdio reports both as the end).
class ScriptReader {
public:
    enum class Result { Line, Bad, End };
    explicit ScriptReader(std::istream& in, std::string name = "standard input",
                          std::function<bool()> readFailed = {})
        : in_(in), name_(std::move(name)), readFailed_(std::move(readFailed)) {}
    Result Next(ScriptLine& line, ScriptError& error);

private:
    std::istream& in_;
    std::string name_;
    std::function<bool()> readFailed_;
    int number_ = 0;
};

// `text` with every byte that could steer a terminal (C0 and C1 controls, DEL, bytes that are
// not UTF-8) written as \xNN, so script bytes echoed in a message stay inert.
std::string Printable(std::string_view text);

// Splits one line into tokens; false (with `error` set) on an unterminated quote or a bad escape.
bool Tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& error);

bool ParseInt(const std::string& text, long long& value);
bool ParseFloat(const std::string& text, double& value);

}  // namespace sim
