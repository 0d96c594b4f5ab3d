#pragma once

#include <string>
#include <string_view>

namespace platform {

// A text as one printed token: in double quotes, with \" and \\ escaped and a line feed written
// as \n, so that every printed line (script output, the desktop's share and link lines) stays
// one line.
std::string Quoted(std::string_view text);

}  // namespace platform
