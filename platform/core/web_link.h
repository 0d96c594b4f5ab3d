#pragma once

#include <string_view>

namespace platform {

// An http or https link (scheme in any case) with a host part and no spaces or control
// characters: the only links any host hands on to a browser.
bool IsWebLink(std::string_view url);

}  // namespace platform
