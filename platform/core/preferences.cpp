#include "platform/core/preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/core/data_folder.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

using Entries = PreferenceEntries;

std::string Encode(const Entries& entries) {
    return EncodePreferences(entries);
}

void RequireValidKey(std::string_view key) {
    if (!IsPreferenceKey(key)) {
        throw std::invalid_argument("preference key \"" + std::string(key) +
                                    "\": only ASCII letters and digits are allowed");
    }
}

FileStamp StampOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size,
            std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// What reading the file found.
struct FileRead {
    enum Kind {
        kRead,        // `entries` holds them, `edited` says how a hand edit left the end line
        kMissing,     // nothing at the name
        kDamaged,     // to be moved aside as a backup
        kUnreadable,  // someone else's file, or one made unreadable on purpose: left alone
        kNotAFile,    // something other than a regular file behind a link: left alone
    } kind = kMissing;
    Entries entries;
    std::string edited;
    std::string what;
    FileStamp stamp;
};

const char* TypeName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

// Reads `file`, the end of any chain of links at the game's name for it (`linked` when there was
// one). Only a regular file is opened, and without waiting (a named pipe swapped in between
// would hold the game until someone wrote to it).
FileRead ReadFile(const fs::path& file, bool linked) {
    FileRead read;
    const auto fail = [&read](FileRead::Kind kind, std::string what) {
        read.kind = kind;
        read.what = std::move(what);
        return read;
    };
    const auto failed = [&](int error) {
        if (error == ENOENT) return fail(FileRead::kMissing, "");
        const bool unreadable = error == EACCES || error == EPERM;
        const bool loop = error == ELOOP;
        return fail(unreadable ? FileRead::kUnreadable
                    : loop     ? FileRead::kNotAFile
                               : FileRead::kDamaged,
                    "cannot read: " + std::string(std::strerror(error)));
    };
    const auto notAFile = [&](const struct stat& info) {
        read.stamp = StampOf(info);
        // Something in the folder at the file's name is in the way and goes aside; what a
        // link points to may be anyone's (a device, a pipe that is in use) and stays.
        return fail(
            linked ? FileRead::kNotAFile : FileRead::kDamaged,
            std::string("cannot read: not a regular file (") + TypeName(info.st_mode) + ")");
    };
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return failed(errno);
    if (S_ISLNK(info.st_mode)) return failed(ELOOP);
    if (!S_ISREG(info.st_mode)) return notAFile(info);

    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &info) != 0) return failed(errno);
    if (!S_ISREG(info.st_mode)) return notAFile(info);
    read.stamp = StampOf(info);
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxPreferencesBytes) {
        return fail(FileRead::kDamaged, "too large to be a preferences file (" +
                                            std::to_string(info.st_size) + " bytes, at most " +
                                            std::to_string(kMaxPreferencesBytes) + ")");
    }
    std::string contents;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(FileRead::kDamaged, "read error: " + std::string(std::strerror(errno)));
        }
        contents.append(buffer, static_cast<std::size_t>(n));
        if (contents.size() > kMaxPreferencesBytes)
            return fail(FileRead::kDamaged, "too large to be a preferences file");
    }
    std::string error;
    std::optional<Entries> entries = DecodeEditedPreferences(contents, error, read.edited);
    if (!entries) return fail(FileRead::kDamaged, error);
    read.kind = FileRead::kRead;
    read.entries = std::move(*entries);
    return read;
}

// Where the file really is: `file`, or the end of the chain of links at its name. A loop of
// links ends at a link, which reading refuses.
fs::path Resolved(const fs::path& file) {
    fs::path at = file;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) return at;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return at;
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The first "<file>.corrupt-<n>" that does not exist yet, so no earlier backup is overwritten.
fs::path FreshBackupName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path candidate = file.string() + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

// Under the lock of the file's folder, which every game holds to move or replace the file:
// moves the damaged file aside, if it is still the one that was read, and returns the report.
// None when it is not: another game has put a new file in its place since, and that one is to
// be read.
std::optional<std::string> MoveAsideIfSame(const fs::path& file, const FileRead& read,
                                           const std::string& then) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return std::nullopt;
    if (!StampOf(info).SameFile(read.stamp)) return std::nullopt;
    const fs::path backup = FreshBackupName(file);
    std::error_code ec;
    fs::rename(file, backup, ec);
    if (ec) {
        throw std::runtime_error("could not move it aside to " + backup.string() + ": " +
                                 ec.message());
    }
    return "dotlink: preferences " + file.string() + ": " + read.what + "; moved aside to " +
           backup.string() + "; " + then;
}

}  // namespace

int MemoryPreferenceStore::GetInt(std::string_view key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? 0 : it->second;
}

bool MemoryPreferenceStore::Change(std::string_view key, int value) {
    RequireValidKey(key);
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), value);
        return true;
    }
    if (it->second == value) return false;
    it->second = value;
    return true;
}

FilePreferenceStore::FilePreferenceStore(fs::path file) : FilePreferenceStore(file, std::cerr) {}

FilePreferenceStore::FilePreferenceStore(fs::path file, std::ostream& errors)
    : file_(std::move(file)), errors_(errors) {
    Load();
}

int FilePreferenceStore::GetInt(std::string_view key) const {
    return memory_.GetInt(key);
}

void FilePreferenceStore::SetInt(std::string_view key, int value) {
    RequireValidKey(key);
    const Entries& entries = memory_.Entries();
    const auto it = entries.find(key);
    const std::size_t count = entries.size() + (it == entries.end() ? 1 : 0);
    const std::size_t bytes = entryBytes_ + PreferenceLineBytes(key, value) -
                              (it == entries.end() ? 0 : PreferenceLineBytes(key, it->second));
    if (EncodedPreferencesSize(count, bytes) > kMaxPreferencesBytes) {
        // A file past the limit would be refused by the next start as damage, with all of it.
        if (!fullReported_) {
            errors_ << "dotlink: preferences " << file_.string() << ": full (at most "
                    << kMaxPreferencesBytes << " bytes); not keeping \"" << key
                    << "\" nor any later entry that does not fit" << std::endl;
        }
        fullReported_ = true;
        return;
    }
    if (!memory_.Change(key, value)) return;
    entryBytes_ = bytes;
    dirty_ = true;
    retryOnChange_ = false;
    lossReported_ = false;
}

void FilePreferenceStore::Close() {
    if (readOnly_ || !dirty_ || lossReported_) return;
    std::string failure;
    if (Write(failure, kLockPatience) == Written::kYes) return;
    // The game is closing: nothing will try again.
    lossReported_ = true;
    errors_ << "dotlink: preferences: the last changes are lost, they could not be saved in "
            << FolderOf(Resolved(file_)).string() << ": " << failure << std::endl;
}

void FilePreferenceStore::Flush() {
    if (!dirty_ || retryOnChange_ || readOnly_) return;
    std::string failure;
    // Once the lock has been waited out, waiting again at every frame would freeze the game;
    // a glance each frame finds it free between another game's writes, or when that game ends.
    switch (Write(failure, lockBusy_ ? std::chrono::milliseconds{0} : kLockPatience)) {
        case Written::kYes:
            failureReported_ = false;
            lockBusy_ = false;
            return;
        case Written::kLocked:
            if (!lockBusy_) {
                errors_ << "dotlink: preferences " << Resolved(file_).string() << ": " << failure
                        << "; keeping the changes in memory and saving them once the lock is free"
                        << std::endl;
            }
            lockBusy_ = true;
            return;
        case Written::kNo:
            break;
    }
    // Retrying every frame would flood the error stream; the next change tries again, and
    // only the first of a run of failures is reported.
    if (!failureReported_) {
        errors_ << "dotlink: preferences: " << failure
                << "; keeping the changes in memory until a write succeeds" << std::endl;
    }
    failureReported_ = true;
    retryOnChange_ = true;
}

FilePreferenceStore::Written FilePreferenceStore::Write(std::string& failure,
                                                        std::chrono::milliseconds patience) {
    // A frame that set an entry and put it back (the one-call silencing of the sound) needs
    // no write.
    if (memory_.Entries() == written_ && !rewrite_) {
        dirty_ = false;
        return Written::kYes;
    }
    Entries mine;
    try {
        // Another game may share the folder: under the folder's lock, its entries as they are
        // on disk now, with this game's own changes since its last write combined into them,
        // each by its rule. An entry this game never changed is the other game's to keep.
        const fs::path target = Resolved(file_);
        const fs::path folder = FolderOf(target);
        std::error_code ec;
        fs::create_directories(folder, ec);
        std::optional<FolderLock> lock;
        std::optional<Entries> onDisk;
        try {
            lock.emplace(folder, patience);
            onDisk = OnDisk(target, "writing this game's preferences in its place");
            // Nothing deletes an entry, so a file without one this game wrote is not the one
            // it wrote to (moved aside, put back from a copy, replaced): this game's entries are
            // changes to it, its counts as far as they go past the file's.
            const auto kept = [&onDisk](const auto& entry) {
                return onDisk->contains(entry.first);
            };
            if (!onDisk)
                written_.clear();
            else if (!std::all_of(written_.begin(), written_.end(), kept))
                written_ = AssumedBase(*onDisk, memory_.Entries(), rules_);
            // Every writer of the file holds this lock, so no temporary file of it is in use
            // now: any left is a killed writer's.
            RemoveStrayTemporaryFiles(target);
        } catch (const FolderLockTimeout& e) {
            failure = e.what();
            return Written::kLocked;
        } catch (const std::exception& e) {
            throw std::runtime_error("cannot write " + file_.string() + ": " + e.what());
        }
        MergedEntries merged = onDisk
                                   ? MergeEntries(*onDisk, written_, memory_.Entries(), rules_)
                                   : MergedEntries{memory_.Entries(), memory_.Entries(), written_};
        mine = std::move(merged.mine);
        const std::string text = Encode(merged.stored);
        if (text.size() > kMaxPreferencesBytes) {
            throw std::runtime_error("cannot write " + target.string() + ": with the entries " +
                                     "another game wrote it would pass " +
                                     std::to_string(kMaxPreferencesBytes) + " bytes");
        }
        WriteFileAtomically(
            target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
            WrittenMode::kKeepExisting);
    } catch (const std::exception& e) {
        failure = e.what();
        return Written::kNo;
    }
    memory_.Replace(std::move(mine));
    entryBytes_ = 0;
    for (const auto& [key, value] : memory_.Entries())
        entryBytes_ += PreferenceLineBytes(key, value);
    written_ = memory_.Entries();
    dirty_ = false;
    rewrite_ = false;
    return Written::kYes;
}

std::optional<FilePreferenceStore::Entries> FilePreferenceStore::OnDisk(const fs::path& file,
                                                                        const std::string& then) {
    // Only another process than a game can change the file under the lock; a few reads see
    // it settle.
    for (int attempt = 0; attempt < 3; ++attempt) {
        FileRead read = ReadFile(file, file != file_);
        switch (read.kind) {
            case FileRead::kRead:
                if (!read.edited.empty())
                    EditedByHand(file, read.edited, read.stamp, read.entries.size());
                return std::move(read.entries);
            case FileRead::kMissing:
                return std::nullopt;
            case FileRead::kUnreadable:
            case FileRead::kNotAFile:
                throw std::runtime_error(read.what);
            case FileRead::kDamaged:
                if (auto report = MoveAsideIfSame(file, read, then)) {
                    errors_ << *report << std::endl;
                    return std::nullopt;
                }
                break;
        }
    }
    throw std::runtime_error("it keeps changing while it is read");
}

void FilePreferenceStore::EditedByHand(const fs::path& file, const std::string& how,
                                       const FileStamp& stamp, std::size_t entries) {
    rewrite_ = true;
    dirty_ = true;
    if (editedByHand_ == stamp) return;
    editedByHand_ = stamp;
    errors_ << "dotlink: preferences " << file.string() << ": edited by hand (" << how
            << "); keeping its " << entries << " entries and writing them back with a new "
            << "checksum" << std::endl;
}

void FilePreferenceStore::PlayOnInMemory(const fs::path& file, const std::string& why) {
    readOnly_ = true;
    errors_ << "dotlink: preferences " << file.string() << ": " << why
            << "; playing on with preferences in memory, leaving the file as it is" << std::endl;
}

void FilePreferenceStore::Take(const Entries& entries) {
    for (const auto& [key, value] : entries) {
        memory_.SetInt(key, value);
        entryBytes_ += PreferenceLineBytes(key, value);
    }
    written_ = entries;
}

void FilePreferenceStore::Load() {
    // Reading needs no lock: every writer renames a whole file into place. Moving a damaged one
    // aside does, and a game that started a moment earlier may have replaced it meanwhile.
    const fs::path target = Resolved(file_);
    FileRead read = ReadFile(target, target != file_);
    switch (read.kind) {
        case FileRead::kMissing:
            return;
        case FileRead::kRead:
            Take(read.entries);
            if (!read.edited.empty())
                EditedByHand(target, read.edited, read.stamp, read.entries.size());
            return;
        case FileRead::kUnreadable:
        case FileRead::kNotAFile:
            // Someone else's file, or one made unreadable on purpose: never move or replace it.
            PlayOnInMemory(target, read.what);
            return;
        case FileRead::kDamaged:
            break;
    }
    try {
        FolderLock lock(FolderOf(target), kLockPatience);
        if (std::optional<Entries> entries = OnDisk(target, "starting with empty preferences"))
            Take(*entries);
    } catch (const std::exception& e) {
        PlayOnInMemory(target, read.what + "; " + e.what());
    }
}

}  // namespace platform
