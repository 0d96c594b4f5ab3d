#include "platform/core/storage_preferences.h"

#include <ostream>

namespace platform {

namespace {

// Backups are few; a bound keeps a storage that answers every key from looping forever.
constexpr int kMaxBackups = 1000;

}  // namespace

bool TextStorage::Copy(const std::string& from, const std::string& to) {
    const std::optional<std::string> value = Read(from);
    return value && Write(to, *value);
}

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
    if (!dirty_ || waitForChange_) return;
    if (memory_.Entries() == written_) {
        dirty_ = false;
        return;
    }
    // Another tab may have written since this one last did: what it stored, with this tab's
    // own changes combined in, so neither loses the other's.
    const std::optional<PreferenceEntries> theirs =
        Stored("writing this tab's preferences in its place");
    MergedEntries merged = theirs ? MergeEntries(*theirs, written_, memory_.Entries(), rules_)
                                  : MergedEntries{memory_.Entries(), memory_.Entries(), written_};
    // A storage that cannot be used refuses the write too: no separate probe on every write.
    if (!storage_.Write(key_, EncodePreferences(merged.stored))) {
        ReportOnce("the browser's storage refused \"" + key_ + "\" (full or not allowed)");
        waitForChange_ = true;
        return;
    }
    memory_.Replace(std::move(merged.mine));
    written_ = memory_.Entries();
    dirty_ = false;
}

void StoragePreferenceStore::StorageChanged() {
    const std::optional<PreferenceEntries> theirs =
        Stored("this tab's next save writes its preferences in its place");
    if (!theirs) return;
    MergedEntries merged = MergeEntries(*theirs, written_, memory_.Entries(), rules_);
    memory_.Replace(std::move(merged.mine));
    written_ = std::move(merged.base);
    dirty_ = dirty_ || memory_.Entries() != written_;
}

std::optional<PreferenceEntries> StoragePreferenceStore::Stored(const char* damagedThen) {
    std::optional<std::string> text = storage_.Read(key_);
    if (!text) return std::nullopt;
    std::string error;
    if (std::optional<PreferenceEntries> entries = DecodePreferences(*text, error)) return entries;
    if (*text == damaged_) return std::nullopt;
    std::string report = "dotlink: preferences \"" + key_ + "\": " + error + "; ";
    std::string backup;
    for (int n = 1; n <= kMaxBackups && backup.empty(); ++n) {
        std::string candidate = key_ + ".corrupt-" + std::to_string(n);
        if (!storage_.Read(candidate)) backup = candidate;
    }
    // Copied within the storage, so the backup holds exactly what was stored.
    if (!backup.empty() && storage_.Copy(key_, backup)) {
        report += "kept aside as \"" + backup + "\"";
    } else {
        // Keeping it would stop every later save, and the game cannot read it anyway.
        report += "could not keep it aside (" + std::to_string(text->size()) +
                  " bytes; storage full or refused)";
    }
    errors_ << report << "; " << damagedThen << std::endl;
    damaged_ = std::move(*text);
    return std::nullopt;
}

void StoragePreferenceStore::Load() {
    if (!storage_.Available()) {
        ReportOnce("the browser's storage is not available");
        return;
    }
    if (std::optional<PreferenceEntries> entries = Stored("starting with empty preferences")) {
        memory_.Replace(*entries);
        written_ = std::move(*entries);
    }
}

}  // namespace platform
