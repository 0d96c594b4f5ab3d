/*
 * Accepts a link by its scheme, the character after it and a scan of every byte, without parsing
 * the host.
 */
#include "platform/core/web_link.h"

#include <cctype>

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // Only `text` is lowered, so `prefix` must be given in lower case.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsWebLink(std::string_view url) {
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"})
        if (StartsWithNoCase(url, scheme)) rest = url.substr(scheme.size());
    // `rest` is empty when neither scheme matched as well as when nothing follows it.
    if (rest.empty() || rest.front() == '/') return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f) return false;
    }
    return true;
}

}  // namespace platform
