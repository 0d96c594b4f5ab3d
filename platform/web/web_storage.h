/*
 * Implements the game's text storage on the browser's, holding no data itself: what is written
 * lives in the page.
 */
#pragma once

#include "platform/core/storage_preferences.h"

namespace platform::web {

// The page's local storage.
class LocalStorage : public TextStorage {
public:
    bool Available() override;
    std::optional<std::string> Read(const std::string& key) override;
    bool Write(const std::string& key, const std::string& value) override;
    bool Copy(const std::string& from, const std::string& to) override;
};

}  // namespace platform::web
