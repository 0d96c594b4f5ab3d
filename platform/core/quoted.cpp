/*
 * Builds a quoted copy of a text in one pass, leaving no raw line feed in it.
 */
#include "platform/core/quoted.h"

namespace platform {

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace platform
