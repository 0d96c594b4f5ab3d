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
    std::optional<std::string> text = storage_.Read(key_);
    std::string encoded;
    bool ownEntries = true;  // the storage then holds exactly this tab's entries
    if (text && ownText_ && *text == *ownText_) {
        // Most writes find the storage as this tab left it, and combining this tab's changes
        // into its own entries gives its entries: decoding and combining them would cost a long
        // board in progress more than the rest of its frame.
        encoded = EncodePreferences(memory_.Entries());
        if (!Write(encoded)) return;
    } else {
        // Another tab may have written since this one last did: what it stored, with this
        // tab's own changes combined in, so neither loses the other's.
        const std::optional<PreferenceEntries> theirs =
            Decoded(std::move(text), "writing this tab's preferences in its place");
        MergedEntries merged = theirs
                                   ? MergeEntries(*theirs, written_, memory_.Entries(), rules_)
                                   : MergedEntries{memory_.Entries(), memory_.Entries(), written_};
        encoded = EncodePreferences(merged.stored);
        if (!Write(encoded)) return;
        // Another tab's own entries stored beside this tab's make the stored text other than
        // its.
        ownEntries = merged.stored == merged.mine;
        memory_.Replace(std::move(merged.mine));
    }
    written_ = memory_.Entries();
    ownText_.reset();
    if (ownEntries) ownText_ = std::move(encoded);
    dirty_ = false;
}

bool StoragePreferenceStore::Write(const std::string& text) {
    // A storage that cannot be used refuses the write too: no separate probe on every write.
    if (storage_.Write(key_, text)) return true;
    ReportOnce("the browser's storage refused \"" + key_ + "\" (full or not allowed)");
    waitForChange_ = true;
    ownText_.reset();
    return false;
}

void StoragePreferenceStore::StorageChanged() {
    ownText_.reset();
    const std::optional<PreferenceEntries> theirs =
        Decoded(storage_.Read(key_), "this tab's next save writes its preferences in its place");
    if (!theirs) return;
    MergedEntries merged = MergeEntries(*theirs, written_, memory_.Entries(), rules_);
    memory_.Replace(std::move(merged.mine));
    written_ = std::move(merged.base);
    dirty_ = dirty_ || memory_.Entries() != written_;
}

std::optional<PreferenceEntries> StoragePreferenceStore::Decoded(std::optional<std::string> text,
                                                                 const char* damagedThen) {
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
    std::optional<std::string> text = storage_.Read(key_);
    std::optional<std::string> kept = text;
    if (std::optional<PreferenceEntries> entries =
            Decoded(std::move(text), "starting with empty preferences")) {
        memory_.Replace(*entries);
        written_ = std::move(*entries);
        ownText_ = std::move(kept);
    }
}

}  // namespace platform
