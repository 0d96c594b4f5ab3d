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
};

// The preferences kept as one entry of a text storage, in the preferences file's own text form,
// so a damaged value is told apart from a short one. One entry is replaced whole, so a closed
// tab leaves the old or the new value. Written at the end of every frame that changed an entry.
// A damaged value is reported on `errors` in one line, kept aside under "<key>.corrupt-<n>",
// and the store starts empty. A storage that is missing, full or refused is reported once;
// the game then goes on with what is in memory, trying again on the next change.
class StoragePreferenceStore : public PreferenceStore {
public:
    StoragePreferenceStore(TextStorage& storage, std::string key, std::ostream& errors);

    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void EndOfFrame() override { Flush(); }

    void Flush();
    bool Dirty() const { return dirty_; }

private:
    void Load();
    void ReportOnce(const std::string& message);

    TextStorage& storage_;
    std::string key_;
    std::ostream& errors_;
    MemoryPreferenceStore memory_;
    PreferenceEntries written_;
    bool dirty_ = false;
    bool waitForChange_ = false;  // the last write was refused
    bool reported_ = false;
    bool keepDamaged_ = false;  // a damaged value could not be kept aside: it stays as it is
};

}  // namespace platform
