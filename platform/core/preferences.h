#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The persistent integer store the game keeps all of its state in. An absent entry reads 0.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    // Called by the runtime once at the end of every frame; a persistent store writes here.
    virtual void EndOfFrame() {}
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

private:
    std::map<std::string, int, std::less<>> entries_;
};

using PreferenceEntries = std::map<std::string, int, std::less<>>;

// The stored text form of a set of entries, the same for every persistent store: a header,
// sorted "key value" lines and an end line with the entry count and a CRC-32.
std::string EncodePreferences(const PreferenceEntries& entries);
// The entries of a stored text; empty, with `error` saying what is wrong, when it is damaged.
std::optional<PreferenceEntries> DecodePreferences(std::string_view text, std::string& error);

// One file in the persistent data folder. The file is rewritten atomically (temporary file,
// flush, rename) at the end of every frame that changed an entry, so a crash or a kill leaves
// either the old or the new contents. A corrupt or unreadable file is reported on `errors` in
// one line naming the file, moved aside as a backup, and the store starts empty.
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

    // Writes the file now if an entry changed since the last write.
    void Flush();
    bool Dirty() const { return dirty_; }
    const std::filesystem::path& File() const { return file_; }

private:
    void Load();

    std::filesystem::path file_;
    std::ostream& errors_;
    MemoryPreferenceStore memory_;
    std::map<std::string, int, std::less<>> written_;  // what the file holds
    bool dirty_ = false;
    bool retryOnChange_ = false;  // the last write failed; wait for a change before retrying
};

}  // namespace platform
