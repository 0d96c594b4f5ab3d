#pragma once

#include <span>
#include <string>
#include <vector>

// The programs' command lines, GNU style (getopt_long): `--name VALUE`, `--name=VALUE`, a
// unique prefix of a long name, `-x VALUE` for the options with a short name, options and
// operands in any order, `--` before operands that start with a dash. Each program describes
// its options once, in a table that its parser, its --help and the manual-page test all read.
namespace cli {

// Exit status for a command line the program cannot use (as for a bad script line).
inline constexpr int kBadUsage = 2;

struct Spec {
    const char* name;                // the long name, without "--"
    char shortName = 0;              // 0: none
    const char* argument = nullptr;  // the value's name in the usage ("DIR"); null: a flag
    const char* help = "";           // one or more lines, '\n' between them
};

// The value of each option found, in order; `index` is its place in the table.
struct Found {
    std::size_t index;
    std::string value;  // empty for a flag
};

struct Parsed {
    std::vector<Found> options;
    std::vector<std::string> operands;
};

// Parses argv[1..argc); on bad usage returns false and `error` is one line naming the argument.
bool Parse(std::span<const Spec> specs, int argc, char** argv, Parsed& parsed, std::string& error);

// "usage: PROGRAM [--name VALUE] ... OPERANDS", wrapped under the program's name; --help and
// --version, which only print, go on a line of their own.
std::string Synopsis(const char* program, std::span<const Spec> specs, const char* operands);

// The options' part of --help: one entry a line, "  --name VALUE, -x  help", the help lines
// aligned.
std::string Describe(std::span<const Spec> specs);

// The version every program reports, the project's.
const char* Version();

// An option of a program whose settings are an `Options`: its spec, and how its value is taken
// into them (returning an error message, or an empty one when the value is good).
template <class Options>
struct Option {
    Spec spec;
    std::string (*take)(Options& options, const std::string& value);
};

template <class Options>
std::vector<Spec> Specs(std::span<const Option<Options>> table) {
    std::vector<Spec> specs;
    for (const Option<Options>& option : table)
        specs.push_back(option.spec);
    return specs;
}

// Parses the command line into `options` through the table; operands are left in `operands`.
template <class Options>
bool ParseInto(std::span<const Option<Options>> table, int argc, char** argv, Options& options,
               std::vector<std::string>& operands, std::string& error) {
    Parsed parsed;
    if (!Parse(Specs(table), argc, argv, parsed, error)) return false;
    for (const Found& found : parsed.options) {
        error = table[found.index].take(options, found.value);
        if (!error.empty()) return false;
    }
    operands = std::move(parsed.operands);
    return true;
}

}  // namespace cli
