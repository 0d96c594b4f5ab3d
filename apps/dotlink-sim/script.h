#pragma once

#include <istream>
#include <string>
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

// Reads every command line (blank lines and # comments are skipped) and checks each against
// the command table: names, argument counts and number formats. Stops at the first bad line.
std::vector<ScriptLine> ParseScript(std::istream& in, std::vector<ScriptError>& errors);

// Splits one line into tokens; false (with `error` set) on an unterminated quote or a bad escape.
bool Tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& error);

bool ParseInt(const std::string& text, long long& value);
bool ParseFloat(const std::string& text, double& value);

}  // namespace sim
