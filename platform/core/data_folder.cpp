#include "platform/core/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& target, const std::string& step, int error) {
    throw std::runtime_error("cannot write " + target.string() + ": " + step + ": " +
                             std::strerror(error));
}

// Removes the temporary file unless it was renamed into place, so a failed write leaves no
// debris.
struct TemporaryFile {
    fs::path path;
    int fd = -1;
    bool renamed = false;

    ~TemporaryFile() {
        if (fd >= 0) ::close(fd);
        if (!renamed && !path.empty()) ::unlink(path.c_str());
    }
};

// Creates a file of a name no one else uses, beside `target`: "<target>.tmp-<pid>-<n>", created
// exclusively (O_EXCL refuses any existing name, a planted link included, so none is followed).
// The mode is a plain creation's (0644 less the umask).
int CreateTemporaryFile(const fs::path& target, fs::path& created) {
    static std::atomic<unsigned long> counter{0};
    static const unsigned long start = std::random_device{}();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = target.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(start + counter++);
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            created = name;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

void WriteAllBytes(int fd, std::span<const std::uint8_t> bytes, const fs::path& target) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(target, "write", errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

// Makes the rename itself durable. Some file systems cannot sync a directory (EINVAL); the
// rename has happened all the same, so that is not a failure.
void SyncFolder(const fs::path& folder, const fs::path& target) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail(target, "open folder " + folder.string(), errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL) Fail(target, "sync folder " + folder.string(), error);
}

}  // namespace

void WriteFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes,
                         WrittenMode mode) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Fail(target, "create folder " + folder.string(), ec.value());

    // A name of its own in the target's folder, created exclusively: two games on one folder
    // never write into each other's file, and a link planted at the name is never followed
    // (O_EXCL refuses any existing name, links included). A writer killed midway leaves its
    // own stray file behind; no later write reads or renames it, and the preferences store
    // removes its own under its lock.
    TemporaryFile temp;
    temp.fd = CreateTemporaryFile(target, temp.path);
    if (temp.fd < 0) Fail(target, "create a temporary file in " + folder.string(), errno);
    struct stat replaced {};
    if (mode == WrittenMode::kKeepExisting && ::lstat(target.c_str(), &replaced) == 0 &&
        S_ISREG(replaced.st_mode) && ::fchmod(temp.fd, replaced.st_mode & 0777) != 0)
        Fail(target, "keep the mode", errno);
    WriteAllBytes(temp.fd, bytes, target);
    if (::fsync(temp.fd) != 0) Fail(target, "sync", errno);
    const int closeResult = ::close(std::exchange(temp.fd, -1));
    if (closeResult != 0) Fail(target, "close", errno);
    if (::rename(temp.path.c_str(), target.c_str()) != 0) Fail(target, "rename", errno);
    temp.renamed = true;
    SyncFolder(folder, target);
}

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "<pid>-<n>", as CreateTemporaryFile names them.
bool IsTemporarySuffix(std::string_view suffix) {
    const std::size_t dash = suffix.find('-');
    return dash != std::string_view::npos && AllDigits(suffix.substr(0, dash)) &&
           AllDigits(suffix.substr(dash + 1));
}

}  // namespace

void RemoveStrayTemporaryFiles(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            IsTemporarySuffix(std::string_view(name).substr(prefix.size()))) {
            ::unlink(it->path().c_str());  // a link is removed itself, never followed
        }
    }
}

FolderLock::FolderLock(const fs::path& folder, std::chrono::milliseconds patience) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        throw std::runtime_error("cannot open folder " + folder.string() + ": " +
                                 std::strerror(errno));
    }
    // flock has no timed wait, so the wait asks again and again. Games hold the lock for one
    // write, a few milliseconds: asking every few milliseconds finds it free between two writes
    // of a game that writes every frame.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + patience;
    std::chrono::microseconds pause{200};
    constexpr std::chrono::microseconds kLongestPause{5000};
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK || Clock::now() >= deadline) {
            ::close(fd_);
            if (error != EWOULDBLOCK) {
                throw std::runtime_error("cannot lock folder " + folder.string() + ": " +
                                         std::strerror(error));
            }
            char waited[32];
            std::snprintf(waited, sizeof waited, "%g s",
                          std::chrono::duration<double>(patience).count());
            throw FolderLockTimeout("another process has held the lock on " + folder.string() +
                                    " for " + waited);
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - Clock::now()));
        pause = std::min(pause * 2, kLongestPause);
    }
}

FolderLock::~FolderLock() {
    ::close(fd_);  // closing the only descriptor releases the lock
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // Greedy match with one backtrack point: the latest '*' absorbs one more character
    // whenever the rest fails, which is enough for '*' and '?' without recursion.
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {}

std::string DataFolder::PathOf(std::string_view name) const {
    return root_.string() + "/" + std::string(name);
}

bool DataFolder::Exists(const std::string& path) const {
    std::error_code ec;
    return fs::exists(path, ec);
}

void DataFolder::Delete(const std::string& path) const {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        throw std::runtime_error("cannot delete " + path + ": " + ec.message());
    }
}

void DataFolder::WriteAll(const std::string& path, std::span<const std::uint8_t> bytes) const {
    WriteFileAtomically(path, bytes);
}

std::vector<std::string> DataFolder::List(std::string_view pattern) const {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::exists(root_, ec)) return {};
    fs::directory_iterator it(root_, ec);
    if (ec) throw std::runtime_error("cannot list " + root_.string() + ": " + ec.message());
    for (const fs::directory_entry& entry : it) {
        // Links are not followed: a link to a file is not a file of this folder.
        std::error_code typeError;
        if (entry.symlink_status(typeError).type() != fs::file_type::regular) continue;
        std::string name = entry.path().filename().string();
        if (MatchesPattern(name, pattern)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names)
        paths.push_back(PathOf(name));
    return paths;
}

}  // namespace platform
