/*
 * Reads a simulator script one line at a time and passes on only lines whose command, argument
 * count and argument formats have been checked. ScriptReader::Next fetches a line of bounded
 * length, skips blanks and comments, splits the rest into tokens and looks the first one up in a
 * table of check functions. A check returns an empty string for a good line and otherwise the
 * message to show. Nothing is executed here, but the code that runs the tokens indexes and
 * converts them on the strength of these checks.
 */
#include "apps/dotlink-sim/script.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <streambuf>

#include "platform/core/key_names.h"
#include "platform/core/utf8.h"

namespace sim {

// A quote has meaning only at the start of a token: `a"b c"` splits into `a"b` and `c"`. A closing
// quote ends its token at once, so `"a"b` gives `a` and `b`, and `""` gives an empty token. On
// failure `tokens` keeps what was found before the fault.
bool Tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& error) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string token;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // The length test comes first, so a backslash at the very end of the line is
                    // reported as a bad escape instead of being read past.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        error = "bad escape in quoted token (only \\\" and \\\\ are allowed)";
                        return false;
                    }
                    // The escaped character replaces the backslash and skips the quote test above,
                    // which is why `\"` does not close the token.
                    c = line[i++];
                }
                token += c;
            }
            if (!closed) {
                error = "unterminated quoted token";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// Succeeds only when the whole text is a number: `12x` stops at `x` and fails. Empty text is
// refused first, since strtoll would consume nothing and leave `end` on the terminator, which
// looks like success. errno is cleared because strtoll sets it on overflow but never resets it.
// `value` may be written even when the result is false.
bool ParseInt(const std::string& text, long long& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// Works as ParseInt does, with one more test: strtod also reads `inf` and `nan`, which would slip
// through range comparisons or turn into endless waits.
bool ParseFloat(const std::string& text, double& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

namespace {

using Check = std::function<std::string(const std::vector<std::string>&)>;

// The count includes the command itself, so `frames N` needs 2.
std::string NeedCount(const std::vector<std::string>& t, std::size_t n, const char* usage) {
    return t.size() == n ? "" : std::string("usage: ") + usage;
}

// Integers must fit the game's 32-bit values; counts and durations must not be negative.
std::string NeedInts(const std::vector<std::string>& t, std::size_t from, const char* what,
                     long long lowest = INT32_MIN) {
    // A line shorter than `from` passes without a look, which leaves the complaint to the count
    // check that callers pair with this one.
    for (std::size_t i = from; i < t.size(); ++i) {
        long long v;
        if (!ParseInt(t[i], v))
            return std::string(what) + " must be an integer, got '" + t[i] + "'";
        // Parsing into a long long first lets 2147483648 be named as out of range here, instead of
        // wrapping when it is later cast to int.
        if (v < lowest || v > INT32_MAX)
            return std::string(what) + " is out of range (" + std::to_string(lowest) + " to " +
                   std::to_string(INT32_MAX) + "), got '" + t[i] + "'";
    }
    return "";
}

// Both limits are inclusive. As in NeedInts, the first bad token decides the message.
std::string NeedNumbers(const std::vector<std::string>& t, std::size_t from, const char* what,
                        double lowest = -1e9, double highest = 1e9) {
    for (std::size_t i = from; i < t.size(); ++i) {
        double v;
        if (!ParseFloat(t[i], v))
            return std::string(what) + " must be a number, got '" + t[i] + "'";
        if (v < lowest || v > highest)
            return std::string(what) + " is out of range, got '" + t[i] + "'";
    }
    return "";
}

// The first problem wins, so callers put the count check first. Both arguments are evaluated
// before the call, whatever the first one found, so the second check must cope with a line of the
// wrong length.
std::string Both(std::string a, std::string b) {
    return a.empty() ? b : a;
}

// Preference keys are ASCII letters and digits.
std::string CheckKey(const std::string& key) {
    // The ranges are compared directly, so the locale has no say and a byte above 0x7f is refused.
    bool ok = !key.empty();
    for (char c : key)
        ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    return ok ? "" : "preference key must be ASCII letters and digits, got '" + key + "'";
}

std::string CheckBool(const std::string& t) {
    return t == "true" || t == "false" ? "" : "expected true or false, got '" + t + "'";
}

// Maps each command to the check of its full token list, with the command at t[0]. The table is
// built on the first call and lives to the end of the program. It must stay in step with
// Session::Execute: a command known only here would pass and do nothing, and one known only there
// would be refused as unknown.
const std::map<std::string, Check>& Commands() {
    static const std::map<std::string, Check> table = {
        {"frames",
         [](auto& t) { return Both(NeedCount(t, 2, "frames N"), NeedInts(t, 1, "N", 0)); }},
        {"wait",
         [](auto& t) { return Both(NeedCount(t, 2, "wait S"), NeedNumbers(t, 1, "S", 0, 1e6)); }},
        {"press",
         [](auto& t) { return Both(NeedCount(t, 3, "press X Y"), NeedNumbers(t, 1, "X and Y")); }},
        {"move",
         [](auto& t) { return Both(NeedCount(t, 3, "move X Y"), NeedNumbers(t, 1, "X and Y")); }},
        {"release",
         [](auto& t) {
             return Both(NeedCount(t, 3, "release X Y"), NeedNumbers(t, 1, "X and Y"));
         }},
        {"drag",
         [](auto& t) {
             return t.size() < 2 ? std::string("usage: drag B1 B2 ... Bk")
                                 : NeedInts(t, 1, "box numbers");
         }},
        {"swipe",
         [](auto& t) {
             return t.size() < 2 ? std::string("usage: swipe B1 B2 ... Bk")
                                 : NeedInts(t, 1, "box numbers");
         }},
        {"tap", [](auto& t) { return NeedCount(t, 2, "tap NAME"); }},
        {"key",
         [](auto& t) {
             // `back` is tested apart because it is not handled as a named key: Execute sets a
             // separate input flag for it.
             if (t.size() != 2 || !(t[1] == "back" || platform::IsKeyName(t[1])))
                 return std::string(
                     "usage: key back | key LETTER | key ctrl+LETTER (a to z) | key "
                     "left|right|up|down|space|enter|tab|shift+tab");
             return std::string();
         }},
        {"open",
         [](auto& t) {
             return Both(NeedCount(t, 3, "open PACK LEVEL"), NeedInts(t, 1, "PACK and LEVEL"));
         }},
        {"set",
         [](auto& t) {
             // The size is tested first, so t[1] here and t[2] and t[3] below are read only when
             // they exist.
             if (t.size() != 4 || t[1] != "pref") return std::string("usage: set pref KEY V");
             return Both(CheckKey(t[2]), NeedInts(t, 3, "V"));
         }},
        {"print",
         [](auto& t) {
             if (t.size() < 2)
                 return std::string(
                     "usage: print label|pref|level|moves|paths|count|sounds|host|board|palette|"
                     "focus ...");
             // These sizes count `print` and the target too: `print label NAME` is 3. A new target
             // needs an entry here as well as a branch in Session::Print.
             static const std::map<std::string, std::size_t> arity = {
                 {"label", 3}, {"pref", 3},    {"level", 2},  {"moves", 2},
                 {"paths", 2}, {"count", 3},   {"sounds", 2}, {"host", 2},
                 {"board", 2}, {"palette", 2}, {"focus", 2}};
             auto it = arity.find(t[1]);
             if (it == arity.end()) return "unknown print target '" + t[1] + "'";
             if (t.size() != it->second) return "wrong number of arguments for print " + t[1];
             // Object names get no check at this stage. Whether one exists depends on the scene at
             // the moment the command runs.
             return t[1] == "pref" ? CheckKey(t[2]) : std::string();
         }},
        {"expect",
         [](auto& t) {
             if (t.size() < 2)
                 return std::string(
                     "usage: expect "
                     "label|pref|level|moves|visible|enabled|colour|sprite|sounds|count ...");
             const std::string& what = t[1];
             if (what == "label") return NeedCount(t, 4, "expect label NAME \"TEXT\"");
             // The count first: the key check reads t[2].
             if (what == "pref")
                 return t.size() != 4 ? std::string("usage: expect pref KEY V")
                                      : Both(CheckKey(t[2]), NeedInts(t, 3, "V"));
             if (what == "level")
                 return Both(NeedCount(t, 3, "expect level L"), NeedInts(t, 2, "L"));
             if (what == "moves")
                 return Both(NeedCount(t, 3, "expect moves M"), NeedInts(t, 2, "M"));
             if (what == "visible" || what == "enabled") {
                 std::string usage = "expect " + what + " NAME true|false";
                 return t.size() != 4 ? "usage: " + usage : CheckBool(t[3]);
             }
             if (what == "colour")
                 return Both(NeedCount(t, 7, "expect colour NAME R G B A"),
                             NeedNumbers(t, 3, "R G B A"));
             if (what == "sprite") return NeedCount(t, 4, "expect sprite NAME SPRITE");
             if (what == "sounds") {
                 if (t.size() < 3)
                     return std::string("usage: expect sounds S1 S2 ... | expect sounds none");
                 for (std::size_t i = 2; i < t.size(); ++i) {
                     const std::string& s = t[i];
                     // `none` counts only when it stands alone. In a longer list it falls through
                     // to the name test below and is refused as an unknown sound.
                     if (s == "none" && t.size() == 3) continue;
                     if (s != "ButtonClick" && s != "ShortClick" && s != "LineIntersection")
                         return "unknown sound '" + s +
                                "' (ButtonClick, ShortClick, LineIntersection or none)";
                 }
                 return std::string();
             }
             if (what == "count")
                 return Both(NeedCount(t, 4, "expect count NAME C"), NeedInts(t, 3, "C"));
             return "unknown expect target '" + what + "'";
         }},
        {"screenshot", [](auto& t) { return NeedCount(t, 2, "screenshot FILE"); }},
    };
    return table;
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    auto escape = [&out](unsigned char c) {
        char hex[5];
        // Five characters hold the backslash, the `x`, two digits and the terminator.
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // Tab and line feed are controls too, so they come out as \x09 and \x0a and a message
            // stays on one line.
            if (c < 0x20 || c == 0x7f)
                escape(c);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // One UTF-8 sequence, copied whole when it is well formed and not a C1 control.
        const platform::Utf8Character character = platform::Utf8At(text, i);
        // Only one byte is escaped before the scan resumes, so a good character right after a
        // broken one survives. The control U+009B, bytes c2 9b, is written \xc2\x9b: first as a C1
        // control, then as a stray continuation byte.
        if (character.length == 0 || (character.code >= 0x80 && character.code <= 0x9f)) {
            escape(c);
            ++i;
            continue;
        }
        const auto length = static_cast<std::size_t>(character.length);
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

namespace {

// End covers both the end of the input and a failed read; Next looks at the stream to tell them
// apart.
enum class LineRead { Line, TooLong, End };

// One line without its line feed, as std::getline reads it, but refused as soon as it passes
// kMaxScriptLine: the rest of a runaway line (a file that is no script, an endless pipe) is
// never read, let alone held.
LineRead ReadLine(std::istream& in, std::string& text) {
    text.clear();
    // `true` keeps leading white space in the line. The sentry also refuses a stream already at
    // its end, which is how the call after an unterminated last line comes to return End.
    const std::istream::sentry ready(in, true);
    if (!ready) return LineRead::End;
    std::streambuf& buffer = *in.rdbuf();
    try {
        // `any` records that a byte has been read, so a last line without a line feed still counts
        // as a line, while input that stops right after a line feed gives End.
        for (bool any = false;; any = true) {
            const int c = buffer.sbumpc();
            if (c == std::char_traits<char>::eof()) {
                in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
                return any ? LineRead::Line : LineRead::End;
            }
            if (c == '\n') return LineRead::Line;
            // The line feed is tested before the length, so a line of exactly 65536 bytes passes
            // and one more byte makes it TooLong.
            if (text.size() == kMaxScriptLine) return LineRead::TooLong;
            text += static_cast<char>(c);
        }
    } catch (...) {
        // A file buffer reports a read error by throwing; the stream says it as std::getline
        // would, and the caller names the reason.
        in.setstate(std::ios::badbit);
        return LineRead::End;
    }
}

}  // namespace

// Each call returns one command, one error or the end. After Bad the caller has to stop: the tail
// of an overlong line is still unread, and another call would take it for a new line.
ScriptReader::Result ScriptReader::Next(ScriptLine& line, ScriptError& error) {
    std::string text;
    // Commands run between two calls and may leave errno set. Clearing it here makes the value
    // examined after the loop belong to this call's reads, since the loop only goes round again
    // for blank and comment lines.
    errno = 0;
    for (LineRead read; (read = ReadLine(in_, text)) != LineRead::End;) {
        // Skipped lines are counted as well, so the numbers in messages agree with an editor's.
        ++number_;
        if (read == LineRead::TooLong) {
            error = {number_, "longer than " + std::to_string(kMaxScriptLine / 1024) + " KiB (" +
                                  std::to_string(kMaxScriptLine) + " bytes)"};
            return Result::Bad;
        }
        // `\r` counts as blank, so the empty lines of a file with CRLF endings are skipped too.
        std::size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#') continue;
        std::vector<std::string> tokens;
        std::string problem;
        if (!Tokenize(text, tokens, problem)) {
            error = {number_, problem};
            return Result::Bad;
        }
        // tokens[0] exists because the line has a character that is not blank. A line of just `""`
        // gives an empty name, which is reported as unknown.
        auto it = Commands().find(tokens[0]);
        if (it == Commands().end()) {
            error = {number_, "unknown command '" + tokens[0] + "'"};
            return Result::Bad;
        }
        if (problem = it->second(tokens); !problem.empty()) {
            error = {number_, problem};
            return Result::Bad;
        }
        line = {number_, std::move(tokens)};
        return Result::Line;
    }
    // Saved before the calls below can change errno.
    const int reason = errno;
    if (in_.bad() || (readFailed_ && readFailed_())) {
        error = {0, "cannot read script '" + name_ + "'" +
                        (reason ? std::string(": ") + std::strerror(reason) : std::string())};
        return Result::Bad;
    }
    return Result::End;
}

}  // namespace sim
