/*
 * Turns one table of option specs into three things: a getopt_long parse, a usage synopsis and an
 * aligned help listing. Parse builds getopt's own tables from the specs, then maps each value
 * getopt returns back to an index into the spec table, which is what callers act on. Synopsis and
 * Describe only format text from the same specs. getopt keeps its state in globals, so two parses
 * must not run at the same time.
 */
#include "apps/cli/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace cli {

namespace {

// getopt_long's value for an option: its short letter, else a number past every character.
constexpr int kLongOnly = 256;

// The cast through unsigned char keeps a letter below 256, clear of the long-only numbers. An
// option at index 2 without a letter gets 256 + 2 = 258.
int Value(const Spec& spec, std::size_t index) {
    return spec.shortName ? static_cast<unsigned char>(spec.shortName)
                          : kLongOnly + static_cast<int>(index);
}

std::string Shown(const Spec& spec) {
    std::string shown = std::string("--") + spec.name;
    if (spec.argument) shown += std::string(" ") + spec.argument;
    if (spec.shortName) shown += std::string(", -") + spec.shortName;
    return shown;
}

}  // namespace

bool Parse(std::span<const Spec> specs, int argc, char** argv, Parsed& parsed, std::string& error) {
    std::vector<option> longOptions;
    // ':' first: a missing value comes back as ':' rather than a message of getopt's own.
    std::string shortOptions = ":";
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const Spec& spec = specs[i];
        longOptions.push_back(
            {spec.name, spec.argument ? required_argument : no_argument, nullptr, Value(spec, i)});
        if (spec.shortName) {
            shortOptions += spec.shortName;
            if (spec.argument) shortOptions += ':';
        }
    }
    // getopt_long has no length argument: this all-zero entry is where it stops.
    longOptions.push_back({nullptr, 0, nullptr, 0});
    // The result specs.size() means no spec has that value, so the error paths compare before they
    // index.
    auto find = [&](int value) {
        for (std::size_t i = 0; i < specs.size(); ++i)
            if (Value(specs[i], i) == value) return i;
        return specs.size();
    };
    // The messages are the programs' own, one line each.
    opterr = 0;
    optind = 0;  // glibc: start afresh, so that a program (or a test) may parse more than once
    for (;;) {
        const int got = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr);
        if (got == -1) break;
        // getopt has normally stepped past the word it read, so the word to quote is the one
        // before optind.
        const std::string argument = optind > 0 && optind <= argc ? argv[optind - 1] : "";
        if (got == ':') {
            const std::size_t i = find(optopt);
            error = i < specs.size()
                        ? std::string("--") + specs[i].name + " needs " + specs[i].argument
                        : "'" + argument + "' needs a value";
            return false;
        }
        if (got == '?') {
            // optopt tells the cases of '?' apart: the option's own value for a flag written as
            // `--flag=x`, the letter for an unknown short option, 0 for a long name that is
            // unknown or ambiguous.
            const std::size_t i = find(optopt);
            if (optopt != 0 && i < specs.size() && !specs[i].argument)
                error = std::string("--") + specs[i].name + " takes no value";
            else if (optopt != 0 && i == specs.size())
                error = std::string("unknown option '-") + static_cast<char>(optopt) + "'";
            else {
                // With options `help` and `height`, `--he=1` is cut to `--he`, and `he` starts
                // both names: two matches, so ambiguous.
                const std::string given = argument.substr(0, argument.find('='));
                const std::size_t matches =
                    std::count_if(specs.begin(), specs.end(), [&](const Spec& spec) {
                        return given.size() > 2 &&
                               std::string_view(spec.name).starts_with(given.substr(2));
                    });
                error = (matches > 1 ? "ambiguous option '" : "unknown option '") + given + "'";
            }
            return false;
        }
        parsed.options.push_back({find(got), optarg ? optarg : ""});
    }
    // getopt_long has by now moved the operands behind the options in argv, so they run from
    // optind to the end.
    for (int i = optind; i < argc; ++i)
        parsed.operands.emplace_back(argv[i]);
    return true;
}

std::string Synopsis(const char* program, std::span<const Spec> specs, const char* operands) {
    constexpr std::size_t kWidth = 80;
    const std::string start = std::string("usage: ") + program;
    std::string text = start, line = start, exits;
    auto add = [&](const std::string& word) {
        // The 1 is the joining space: on a line of 70 characters a word of 9 still fits, one of 10
        // wraps.
        if (line.size() + 1 + word.size() > kWidth) {
            text += "\n" + std::string(start.size(), ' ');
            line = std::string(start.size(), ' ');
        }
        text += " " + word;
        line += " " + word;
    };
    for (const Spec& spec : specs) {
        const std::string name = spec.name;
        if (name == "help" || name == "version") {
            exits += "\n       " + std::string(program) + " --" + name;
            continue;
        }
        // Name and value go in as one word, so a wrap cannot part them.
        add("[--" + name + (spec.argument ? std::string(" ") + spec.argument : "") + "]");
    }
    if (*operands) add(operands);
    return text + exits + "\n";
}

std::string Describe(std::span<const Spec> specs) {
    std::size_t width = 0;
    for (const Spec& spec : specs)
        width = std::max(width, Shown(spec).size());
    std::string text;
    for (const Spec& spec : specs) {
        std::string shown = Shown(spec);
        // With a widest entry of 10, help starts after 2 + 10 + 2 = 14 columns, the same as the
        // width + 4 of the continuation lines.
        std::string line = "  " + shown + std::string(width - shown.size() + 2, ' ');
        for (const char* help = spec.help;;) {
            const char* end = std::strchr(help, '\n');
            text += line + std::string(help, end ? end : help + std::strlen(help)) + "\n";
            if (!end) break;
            help = end + 1;
            line = std::string(width + 4, ' ');
        }
    }
    return text;
}

const char* Version() {
    return DOTLINK_VERSION;
}

}  // namespace cli
