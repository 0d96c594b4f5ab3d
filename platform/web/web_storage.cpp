/*
 * Passes text storage calls on to the page, turning C strings and int flags into C++ values.
 */
#include "platform/web/web_storage.h"

#include <cstdlib>

#include "platform/web/bridge.h"

namespace platform::web {

bool LocalStorage::Available() {
    return dl_storage_available() != 0;
}

std::optional<std::string> LocalStorage::Read(const std::string& key) {
    char* value = dl_storage_read(key.c_str());
    // Null means no value; an empty string is still a value.
    if (!value) return std::nullopt;
    std::string text(value);
    // The buffer is freed only after text holds its own copy.
    std::free(value);
    return text;
}

bool LocalStorage::Write(const std::string& key, const std::string& value) {
    return dl_storage_write(key.c_str(), value.c_str()) != 0;
}

bool LocalStorage::Copy(const std::string& from, const std::string& to) {
    return dl_storage_copy(from.c_str(), to.c_str()) != 0;
}

}  // namespace platform::web
