#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/entry_merge.h"
#include "platform/core/preferences_text.h"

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
    // Called as the game closes, after its last frame: what is left is written now, and a store
    // that cannot says so.
    virtual void Close() { EndOfFrame(); }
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

// What tells one version of a file from another: a file renamed into place has another inode,
// one rewritten in place another size or time.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    bool SameFile(const FileStamp& other) const {
        return device == other.device && inode == other.inode;
    }
    bool operator==(const FileStamp&) const = default;
};

// One file in the persistent data folder. The file is rewritten atomically (temporary file,
// flush, rename) at the end of every frame that changed an entry, so a crash or a kill leaves
// either the old or the new contents; it keeps its permissions, and a link at its name is
// written through (the new file is renamed into place in the folder the link points to).
// Several games may share the folder: each write, under the lock of the file's folder, lays
// this store's changes since its last write over the file as it is then, so no game drops an
// entry another wrote (the same entry changed by both: by its merge rule); a file that has
// lost entries this store wrote (moved aside, replaced) gets all of this store's entries again.
//
// Every trouble is one line on `errors` naming the file, and nothing stored is lost:
// - a file edited by hand (its lines parse, its end line disagrees) is read, and written back
//   with a good end line; values are kept as they are, the game's readers bound them;
// - a damaged file is moved aside as a backup under the lock, only if it is still the file that
//   was read, and the store starts empty;
// - a file the system will not let us read (permissions), or something other than a file
//   behind a link, is not damage: it is left alone and the store plays on in memory, never
//   writing;
// - a lock another process holds for all of kLockPatience is reported once, and the changes
//   wait in memory, tried again without waiting at every frame and with patience at exit;
// - an entry that would make the file larger than kMaxPreferencesBytes is refused;
// - a failing write is reported once until a write succeeds, and the last one, at exit, says
//   that the changes are lost.
class FilePreferenceStore : public PreferenceStore {
public:
    static constexpr std::chrono::milliseconds kLockPatience{2000};

    explicit FilePreferenceStore(std::filesystem::path file);
    FilePreferenceStore(std::filesystem::path file, std::ostream& errors);
    ~FilePreferenceStore() override { Close(); }

    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void EndOfFrame() override { Flush(); }
    void SetMergeRules(MergeRules rules) override { rules_ = std::move(rules); }
    // Writes what is still unwritten, also after a failed write, so that nothing set is lost;
    // when that write fails too, says in one line that the changes are lost.
    void Close() override;

    // Writes the file now if an entry changed since the last write.
    void Flush();
    bool Dirty() const { return dirty_; }
    const std::filesystem::path& File() const { return file_; }

private:
    using Entries = std::map<std::string, int, std::less<>>;

    enum class Written { kYes, kNo, kLocked };

    void Load();
    // Writes the file, waiting up to `patience` for the folder's lock; `failure` says why when
    // it could not.
    Written Write(std::string& failure, std::chrono::milliseconds patience);
    // Under the lock of the file's folder: the entries in `file` now; none when it is missing,
    // or damaged and now moved aside (reported, the report ending with `then`).
    std::optional<Entries> OnDisk(const std::filesystem::path& file, const std::string& then);
    // Reports a file edited by hand, once for each version of it, and has it written back.
    void EditedByHand(const std::filesystem::path& file, const std::string& how,
                      const FileStamp& stamp, std::size_t entries);
    // From now on the store neither reads nor writes the file.
    void PlayOnInMemory(const std::filesystem::path& file, const std::string& why);
    void Take(const Entries& entries);

    std::filesystem::path file_;
    std::ostream& errors_;
    MemoryPreferenceStore memory_;
    Entries written_;             // this store's entries as of its last write (or the load)
    std::size_t entryBytes_ = 0;  // the "key value" lines of memory_'s entries, in bytes
    std::optional<FileStamp> editedByHand_;  // the hand-edited file last reported
    MergeRules rules_;
    bool dirty_ = false;
    bool rewrite_ = false;        // the file needs writing even if no entry changed
    bool retryOnChange_ = false;  // the last write failed; wait for a change before retrying
    bool failureReported_ = false;
    bool fullReported_ = false;
    bool lossReported_ = false;  // Close could not write the changes there are
    bool lockBusy_ = false;      // the lock was waited out and reported; not waiting again
    bool readOnly_ = false;      // the file is not to be written: play on in memory
};

}  // namespace platform
