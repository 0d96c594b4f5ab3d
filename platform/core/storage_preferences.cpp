#include "platform/core/storage_preferences.h"

#include <ostream>

namespace platform {

namespace {

// Backups are few; a bound keeps a storage that answers every key from looping forever.
constexpr int kMaxBackups = 1000;

}  // namespace

StoragePreferenceStore::StoragePreferenceStore(TextStorage& storage, std::string key,
                                               std::ostream& errors)
    : storage_(storage), key_(std::move(key)), errors_(errors) {
    Load();
}

int StoragePreferenceStore::GetInt(std::string_view key) const {
    return memory_.GetInt(key);
}

void StoragePreferenceStore::SetInt(std::string_view key, int value) {
    if (!memory_.Change(key, value)) return;
    dirty_ = true;
    waitForChange_ = false;
}

void StoragePreferenceStore::ReportOnce(const std::string& message) {
    if (reported_) return;
    reported_ = true;
    errors_ << "dotlink: preferences: " << message
            << "; the game goes on with its preferences in memory" << std::endl;
}

void StoragePreferenceStore::Flush() {
    if (!dirty_ || waitForChange_ || keepDamaged_) return;
    if (memory_.Entries() == written_) {
        dirty_ = false;
        return;
    }
    // A storage that cannot be used refuses the write too: no separate probe on every write.
    if (!storage_.Write(key_, EncodePreferences(memory_.Entries()))) {
        ReportOnce("the browser's storage refused \"" + key_ + "\" (full or not allowed)");
        waitForChange_ = true;
        return;
    }
    written_ = memory_.Entries();
    dirty_ = false;
}

void StoragePreferenceStore::Load() {
    if (!storage_.Available()) {
        ReportOnce("the browser's storage is not available");
        return;
    }
    const std::optional<std::string> text = storage_.Read(key_);
    if (!text) return;
    std::string error;
    if (std::optional<PreferenceEntries> entries = DecodePreferences(*text, error)) {
        for (const auto& [key, value] : *entries)
            memory_.SetInt(key, value);
        written_ = std::move(*entries);
        return;
    }
    std::string report = "dotlink: preferences \"" + key_ + "\": " + error + "; ";
    std::string backup;
    for (int n = 1; n <= kMaxBackups && backup.empty(); ++n) {
        std::string candidate = key_ + ".corrupt-" + std::to_string(n);
        if (!storage_.Read(candidate)) backup = candidate;
    }
    if (!backup.empty() && storage_.Write(backup, *text)) {
        report += "kept aside as \"" + backup + "\"";
    } else {
        // Never write over the only copy.
        report +=
            "could not keep it aside (storage full or refused), so it is left in place and "
            "this visit's changes stay in memory";
        keepDamaged_ = true;
    }
    errors_ << report << "; starting with empty preferences" << std::endl;
}

}  // namespace platform
