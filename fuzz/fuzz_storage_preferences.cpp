// The browser storage store over any stored value and any storage behaviour (the first byte
// says whether the storage is there and whether it refuses writes): it never fails hard and
// never loses a damaged value while the storage takes writes: it keeps it aside first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "platform/core/storage_preferences.h"

namespace {

class FuzzStorage : public platform::TextStorage {
public:
    bool available = true;
    bool refuses = false;
    std::map<std::string, std::string> values;

    bool Available() override { return available; }
    std::optional<std::string> Read(const std::string& key) override {
        if (!available) return std::nullopt;
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    bool Write(const std::string& key, const std::string& value) override {
        if (!available || refuses) return false;
        values[key] = value;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    FuzzStorage storage;
    storage.available = (data[0] & 1) == 0;
    storage.refuses = (data[0] & 2) != 0;
    const std::string stored(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 4) storage.values["prefs.corrupt-1"] = "older";
    storage.values["prefs"] = stored;

    std::ostringstream errors;
    {
        platform::StoragePreferenceStore store(storage, "prefs", errors);
        // Every rule, by the key's length, over whatever entries the value holds.
        store.SetMergeRules(
            [](std::string_view key) { return static_cast<platform::MergeRule>(key.size() % 5); });
        store.SetInt("FuzzMark", 7);
        store.StorageChanged();
        store.Flush();
    }
    std::string error;
    const bool whole = platform::DecodePreferences(stored, error).has_value();
    bool keptSomewhere = false;
    for (const auto& [key, value] : storage.values)
        keptSomewhere = keptSomewhere || value == stored;
    if (storage.available && !whole && !keptSomewhere) std::abort();  // a damaged value was lost
    return 0;
}
