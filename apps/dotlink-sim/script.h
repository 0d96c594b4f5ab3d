#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/input.h"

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

// Reads a script one command line at a time (blank lines and lines starting with # are
// skipped), so each line runs before the next is read, and checks it against the command table:
// names, argument counts, number formats and ranges.
class ScriptReader {
public:
    enum class Result { Line, Bad, End };
    explicit ScriptReader(std::istream& in) : in_(in) {}
    Result Next(ScriptLine& line, ScriptError& error);

private:
    std::istream& in_;
    int number_ = 0;
};

// Splits one line into tokens; false (with `error` set) on an unterminated quote or a bad escape.
bool Tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& error);

bool ParseInt(const std::string& text, long long& value);
bool ParseFloat(const std::string& text, double& value);
// "z" or "ctrl+z": one letter a to z, with Ctrl or without.
std::optional<platform::KeyPress> ParseLetterKey(const std::string& text);

}  // namespace sim
