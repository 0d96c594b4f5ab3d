#pragma once

#include "platform/core/storage_preferences.h"

namespace platform::web {

// The page's local storage.
class LocalStorage : public TextStorage {
public:
    bool Available() override;
    std::optional<std::string> Read(const std::string& key) override;
    bool Write(const std::string& key, const std::string& value) override;
};

}  // namespace platform::web
