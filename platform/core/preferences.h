#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/entry_merge.h"

namespace platform {

// The persistent integer store the game keeps all of its state in. An absent entry reads 0.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    // Called by the runtime once at the end of every frame; a persistent store writes here.
    virtual void EndOfFrame() {}
    // How each entry combines with what another game on the same storage wrote; a store that
    // shares its storage keeps it, the others need none.
    virtual void SetMergeRules(MergeRules /*rules*/) {}
};

// Keeps entries in memory only (tests, and hosts without storage).
class MemoryPreferenceStore : public PreferenceStore {
public:
    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override { Change(key, value); }
    // Sets the entry; false when it already held this value, so a persistent store built on
    // this one knows whether it has anything new to write.
    bool Change(std::string_view key, int value);
    const std::map<std::string, int, std::less<>>& Entries() const { return entries_; }
    // Every entry at once, as a merge with another game's entries left them.
    void Replace(std::map<std::string, int, std::less<>> entries) { entries_ = std::move(entries); }

private:
    std::map<std::string, int, std::less<>> entries_;
};

// The stored text form of a set of entries, the same for every persistent store: a header,
// sorted "key value" lines and an end line with the entry count and a CRC-32.
std::string EncodePreferences(const PreferenceEntries& entries);
// The entries of a stored text; empty, with `error` saying what is wrong, when it is damaged.
std::optional<PreferenceEntries> DecodePreferences(std::string_view text, std::string& error);

// One file in the persistent data folder. The file is rewritten atomically (temporary file,
// flush, rename) at the end of every frame that changed an entry, so a crash or a kill leaves
// either the old or the new contents. Several games may share the folder: each write, under
// the folder's lock, lays this store's changes since its last write over the file as it is
// then, so no game drops an entry another wrote (by each entry's MergeRule; otherwise the later
// write wins). A damaged file is reported on `errors` in one line naming the file, moved aside
// as a backup, and the store starts empty. A file the system will not let us read
// (permissions) is not damage: it is reported once and left alone, and the store plays on in
// memory without ever writing. A failing write is reported once until a write succeeds.
class FilePreferenceStore : public PreferenceStore {
public:
    explicit FilePreferenceStore(std::filesystem::path file);
    FilePreferenceStore(std::filesystem::path file, std::ostream& errors);
    // Writes what is still unwritten, also after a failed write, so that nothing set is lost
    // at exit.
    ~FilePreferenceStore() override;

    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void EndOfFrame() override { Flush(); }
    void SetMergeRules(MergeRules rules) override { rules_ = std::move(rules); }

    // Writes the file now if an entry changed since the last write.
    void Flush();
    bool Dirty() const { return dirty_; }
    const std::filesystem::path& File() const { return file_; }

private:
    using Entries = std::map<std::string, int, std::less<>>;
    void Load();
    // The entries in the file now; none when it is missing or damaged (moved aside, reported).
    std::optional<Entries> OnDisk();
    // Moves the damaged file aside; the start of the one-line report.
    std::string MoveAside(const std::string& what);

    std::filesystem::path file_;
    std::ostream& errors_;
    MemoryPreferenceStore memory_;
    Entries written_;  // this store's entries as of its last write (or the load)
    MergeRules rules_;
    bool dirty_ = false;
    bool retryOnChange_ = false;  // the last write failed; wait for a change before retrying
    bool failureReported_ = false;
    bool readOnly_ = false;  // the file could not be read: never write over it
};

}  // namespace platform
