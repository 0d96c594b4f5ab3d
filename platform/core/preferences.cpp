#include "platform/core/preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "platform/core/data_folder.h"

namespace platform {

namespace fs = std::filesystem;

// The file format, one entry per line, sorted by key:
//
//   dotlink-preferences 1
//   PackNo 3
//   Sound 1
//   end-of-preferences 2 9f3a61c0
//
// The last line gives the entry count and the CRC-32 (hex) of every byte before it, so a
// truncated or damaged file is told apart from a short one. '-' cannot occur in a key, so the
// first and last lines never read as entries.
namespace {

using Entries = std::map<std::string, int, std::less<>>;

constexpr std::string_view kHeader = "dotlink-preferences 1";
constexpr std::string_view kHeaderName = "dotlink-preferences";
constexpr std::string_view kTrailer = "end-of-preferences";
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

bool IsValidKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

void RequireValidKey(std::string_view key) {
    if (!IsValidKey(key)) {
        throw std::invalid_argument("preference key \"" + std::string(key) +
                                    "\": only ASCII letters and digits are allowed");
    }
}

std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string Hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Quotes a piece of a damaged line for a one-line message: control bytes escaped, long runs cut.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kMaxShown = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kMaxShown) out += "...";
    return out + "\"";
}

std::string Encode(const Entries& entries) {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : entries) {
        text += key + ' ' + std::to_string(value) + '\n';
    }
    const std::uint32_t crc = Crc32(text);
    text += std::string(kTrailer) + ' ' + std::to_string(entries.size()) + ' ' + Hex8(crc) + '\n';
    return text;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, int base = 10) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (ec != std::errc() || ptr != end || text.empty() || text.front() == '+') return {};
    return value;
}

struct ParseError {
    std::string what;
    // The file is there but the system will not let us read it (permissions): not damage.
    bool unreadable = false;
};

// The end line: "<trailer> <count> <crc32 of every byte before it, 8 hex digits>".
std::optional<ParseError> CheckEndLine(std::string_view line, const std::string& at,
                                       std::size_t entryCount, std::string_view checked) {
    const std::string_view rest =
        line.size() > kTrailer.size() ? line.substr(kTrailer.size() + 1) : std::string_view{};
    const std::size_t gap = rest.find(' ');
    if (gap == std::string_view::npos || rest.size() - gap - 1 != 8) {
        return ParseError{at + "bad end line " + Quoted(line)};
    }
    const auto count = ParseNumber<std::size_t>(rest.substr(0, gap));
    const auto crc = ParseNumber<std::uint32_t>(rest.substr(gap + 1), 16);
    if (!count || !crc) return ParseError{at + "bad end line " + Quoted(line)};
    if (*count != entryCount) {
        return ParseError{at + "end line counts " + std::to_string(*count) + " entries, found " +
                          std::to_string(entryCount)};
    }
    const std::uint32_t actual = Crc32(checked);
    if (*crc != actual) {
        return ParseError{"checksum mismatch: end line says " + Hex8(*crc) + ", contents give " +
                          Hex8(actual)};
    }
    return std::nullopt;
}

std::variant<Entries, ParseError> Parse(std::string_view text) {
    if (text.empty()) return ParseError{"empty file"};
    Entries entries;
    std::size_t lineStart = 0;
    for (int lineNo = 1;; ++lineNo) {
        const std::string at = "line " + std::to_string(lineNo) + ": ";
        if (lineStart == text.size()) {
            return ParseError{"truncated: no end line after line " + std::to_string(lineNo - 1)};
        }
        const std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            return ParseError{"truncated: line " + std::to_string(lineNo) + " has no line end"};
        }
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        const std::size_t nextStart = lineEnd + 1;
        const std::size_t space = line.find(' ');
        const std::string_view first = line.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);

        if (lineNo == 1) {
            if (line == kHeader) {
                lineStart = nextStart;
                continue;
            }
            if (first == kHeaderName) return ParseError{at + "unsupported version " + Quoted(rest)};
            return ParseError{at + "not a preferences file, starts with " + Quoted(line)};
        }

        if (first == kTrailer) {
            if (nextStart != text.size()) return ParseError{at + "text after the end line"};
            if (auto error = CheckEndLine(line, at, entries.size(), text.substr(0, lineStart))) {
                return *error;
            }
            return entries;
        }

        if (space == std::string_view::npos) {
            return ParseError{at + "expected \"key value\", found " + Quoted(line)};
        }
        if (!IsValidKey(first)) return ParseError{at + "bad key " + Quoted(first)};
        const auto value = ParseNumber<int>(rest);
        if (!value) return ParseError{at + "bad value " + Quoted(rest)};
        if (!entries.emplace(first, *value).second) {
            return ParseError{at + "duplicate key " + Quoted(first)};
        }
        lineStart = nextStart;
    }
}

std::variant<std::string, ParseError> ReadWholeFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return ParseError{"cannot read: " + std::string(std::strerror(error)),
                          error == EACCES || error == EPERM};
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return ParseError{"cannot read: " + std::string(std::strerror(errno))};
    if (!S_ISREG(info.st_mode)) {
        return ParseError{"cannot read: " +
                          std::string(std::strerror(S_ISDIR(info.st_mode) ? EISDIR : EINVAL))};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
        return ParseError{"too large to be a preferences file (" + std::to_string(info.st_size) +
                          " bytes)"};
    }
    std::string contents;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return ParseError{"read error: " + std::string(std::strerror(errno))};
        }
        contents.append(buffer, static_cast<std::size_t>(n));
        if (contents.size() > kMaxFileBytes)
            return ParseError{"too large to be a preferences file"};
    }
    return contents;
}

std::variant<Entries, ParseError> ReadPreferences(const fs::path& file) {
    std::variant<std::string, ParseError> contents = ReadWholeFile(file);
    if (const auto* error = std::get_if<ParseError>(&contents)) return *error;
    return Parse(std::get<std::string>(contents));
}

// The first "<file>.corrupt-<n>" that does not exist yet, so no earlier backup is overwritten.
fs::path FreshBackupName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path candidate = file.string() + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

}  // namespace

std::string EncodePreferences(const PreferenceEntries& entries) {
    return Encode(entries);
}

std::optional<PreferenceEntries> DecodePreferences(std::string_view text, std::string& error) {
    std::variant<Entries, ParseError> parsed = Parse(text);
    if (auto* entries = std::get_if<Entries>(&parsed)) return std::move(*entries);
    error = std::get<ParseError>(parsed).what;
    return std::nullopt;
}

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
    if (!memory_.Change(key, value)) return;
    dirty_ = true;
    retryOnChange_ = false;
}

FilePreferenceStore::~FilePreferenceStore() {
    retryOnChange_ = false;
    Flush();
}

void FilePreferenceStore::Flush() {
    if (!dirty_ || retryOnChange_ || readOnly_) return;
    // A frame that set an entry and put it back (the one-call silencing of the sound) needs
    // no write.
    if (memory_.Entries() == written_) {
        dirty_ = false;
        return;
    }
    Entries mine;
    try {
        // Another game may share the folder: under the folder's lock, its entries as they are
        // on disk now, with this game's own changes since its last write combined into them,
        // each by its rule. An entry this game never changed is the other game's to keep.
        const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
        std::error_code ec;
        fs::create_directories(folder, ec);
        std::optional<FolderLock> lock;
        std::optional<Entries> onDisk;
        try {
            lock.emplace(folder);
            onDisk = OnDisk();
            // Every writer of the file holds this lock, so no temporary file of it is in use
            // now: any left is a killed writer's.
            RemoveStrayTemporaryFiles(file_);
        } catch (const std::exception& e) {
            throw std::runtime_error("cannot write " + file_.string() + ": " + e.what());
        }
        MergedEntries merged = onDisk
                                   ? MergeEntries(*onDisk, written_, memory_.Entries(), rules_)
                                   : MergedEntries{memory_.Entries(), memory_.Entries(), written_};
        mine = std::move(merged.mine);
        const std::string text = Encode(merged.stored);
        WriteFileAtomically(
            file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        // Retrying every frame would flood the error stream; the next change tries again, and
        // only the first of a run of failures is reported.
        if (!failureReported_) {
            errors_ << "dotlink: preferences: " << e.what()
                    << "; keeping the changes in memory until a write succeeds" << std::endl;
        }
        failureReported_ = true;
        retryOnChange_ = true;
        return;
    }
    memory_.Replace(std::move(mine));
    written_ = memory_.Entries();
    dirty_ = false;
    failureReported_ = false;
}

std::optional<FilePreferenceStore::Entries> FilePreferenceStore::OnDisk() {
    std::error_code ec;
    if (fs::symlink_status(file_, ec).type() == fs::file_type::not_found) return std::nullopt;
    std::variant<Entries, ParseError> parsed = ReadPreferences(file_);
    if (auto* entries = std::get_if<Entries>(&parsed)) return std::move(*entries);
    const ParseError& error = std::get<ParseError>(parsed);
    if (error.unreadable)
        throw std::runtime_error("cannot read " + file_.string() + ": " + error.what);
    errors_ << MoveAside(error.what) << "; writing this game's preferences in its place"
            << std::endl;
    return std::nullopt;
}

std::string FilePreferenceStore::MoveAside(const std::string& what) {
    std::string report = "dotlink: preferences " + file_.string() + ": " + what + "; ";
    const fs::path backup = FreshBackupName(file_);
    std::error_code ec;
    fs::rename(file_, backup, ec);
    if (ec) {
        report += "could not move it aside to " + backup.string() + ": " + ec.message();
    } else {
        report += "moved aside to " + backup.string();
    }
    return report;
}

void FilePreferenceStore::Load() {
    std::error_code ec;
    if (fs::symlink_status(file_, ec).type() == fs::file_type::not_found) return;

    std::variant<Entries, ParseError> parsed = ReadPreferences(file_);
    if (auto* entries = std::get_if<Entries>(&parsed)) {
        for (const auto& [key, value] : *entries)
            memory_.SetInt(key, value);
        written_ = *entries;
        return;
    }
    const ParseError& error = std::get<ParseError>(parsed);
    if (error.unreadable) {
        // Someone else's file, or one made unreadable on purpose: never move or replace it.
        readOnly_ = true;
        errors_ << "dotlink: preferences " << file_.string() << ": " << error.what
                << "; playing on with preferences in memory, leaving the file as it is"
                << std::endl;
        return;
    }
    errors_ << MoveAside(error.what) << "; starting with empty preferences" << std::endl;
}

}  // namespace platform
