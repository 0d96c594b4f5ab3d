#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "platform/core/preferences.h"

namespace platform {

// A key-value text storage outside the game, such as a browser's local storage.
class TextStorage {
public:
    virtual ~TextStorage() = default;
    // False when the storage cannot be used at all (refused, as in some private windows).
    virtual bool Available() = 0;
    // The value under `key`, or nothing when there is none.
    virtual std::optional<std::string> Read(const std::string& key) = 0;
    // False when the storage refuses the value (full, or refused).
    virtual bool Write(const std::string& key, const std::string& value) = 0;
    // Copies the value under `from` to `to` as the storage holds it, which may be more than a
    // read gives: a browser's text can hold a lone UTF-16 surrogate, which reading it as UTF-8
    // replaces. False when there is none or the storage refuses the copy.
    virtual bool Copy(const std::string& from, const std::string& to);
};

// The preferences kept as one entry of a text storage, in the preferences file's own text form,
// so a damaged value is told apart from a short one. One entry is replaced whole, so a closed
// tab leaves the old or the new value. Written at the end of every frame that changed an entry.
// Several tabs share the entry: each write first reads it and combines this store's changes
// since its last write or read into what another tab stored, by the entries' MergeRules, and
// StorageChanged takes another tab's entries in as soon as the page hears of them.
// A damaged value is reported on `errors` in one line, kept aside under "<key>.corrupt-<n>"
// when the storage has room for a copy, and replaced by the next write either way, so saving
// goes on. A storage that is missing, full or refused is reported once; the game then goes on
// with what is in memory, trying again on the next change.
class StoragePreferenceStore : public PreferenceStore {
public:
    StoragePreferenceStore(TextStorage& storage, std::string key, std::ostream& errors);

    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void EndOfFrame() override { Flush(); }
    void SetMergeRules(MergeRules rules) override { rules_ = std::move(rules); }

    void Flush();
    // Another tab wrote the entry: its entries are combined into this store's now, and this
    // store's own changes not yet written stay to be written.
    void StorageChanged();
    bool Dirty() const { return dirty_; }

private:
    void Load();
    // The entries of a stored `text`; none when there is none or it is damaged (reported and
    // kept aside where there is room).
    std::optional<PreferenceEntries> Decoded(std::optional<std::string> text,
                                             const char* damagedThen);
    // False, reported once, when the storage refuses `text`.
    bool Write(const std::string& text);
    void ReportOnce(const std::string& message);

    TextStorage& storage_;
    std::string key_;
    std::ostream& errors_;
    MemoryPreferenceStore memory_;
    PreferenceEntries written_;  // the entries as of this store's last write or read
    MergeRules rules_;
    bool dirty_ = false;
    bool waitForChange_ = false;  // the last write was refused
    bool reported_ = false;
    std::optional<std::string> damaged_;  // the damaged value last reported: reported once
    // The stored text while it holds exactly `written_`, as this store last wrote or read it.
    std::optional<std::string> ownText_;
};

}  // namespace platform
