#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The persistent data folder and the file operations the game asks of it.
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    // root + "/" + name, as the game composes paths.
    std::string PathOf(std::string_view name) const;

    bool Exists(const std::string& path) const;
    void Delete(const std::string& path) const;
    // Writes atomically: a temporary file of its own beside the target, flushed, then renamed
    // over it.
    void WriteAll(const std::string& path, std::span<const std::uint8_t> bytes) const;
    // Full paths of the regular files (not links) directly in the folder whose names match
    // `pattern`
    // ('*' any run of characters, '?' one character), sorted by name.
    std::vector<std::string> List(std::string_view pattern) const;

private:
    std::filesystem::path root_;
};

// The permissions a written file gets: a plain creation's (0644 less the umask), or those of the
// file it replaces, so a file its owner made private stays private.
enum class WrittenMode { kPlainCreation, kKeepExisting };

// Writes `bytes` to `target` atomically (write a temporary file of a unique name, created
// exclusively in the target's folder, flush to disk, rename). A link at `target` is replaced,
// never followed. Throws std::runtime_error naming the file when any step fails; the old file
// is then untouched.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         WrittenMode mode = WrittenMode::kPlainCreation);

// The lock stayed taken by another process for all of the wait.
class FolderLockTimeout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An advisory exclusive lock on a folder (flock on the folder itself, so no lock file is left
// behind), held while the object lives. Every game on the folder takes it around a
// read-merge-write of a shared file, so one game's write never drops what another wrote in
// between. Waits at most `patience` for the lock: any process may take it, and one that keeps
// it must not freeze the game. Throws FolderLockTimeout after the wait, std::runtime_error
// naming the folder when the folder cannot be opened or locked.
class FolderLock {
public:
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

// Removes the temporary files that writers of `target` killed midway left beside it (names
// "<target>.tmp-<pid>-<n>", nothing else). Call it only under the FolderLock that every writer of
// `target` holds around its write: then no such file can still be in use. Failures are ignored;
// a stray file costs disk space, not data.
void RemoveStrayTemporaryFiles(const std::filesystem::path& target);

bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace platform
