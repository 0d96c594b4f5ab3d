// The file store over any file contents: loading never fails hard, a file edited by hand keeps
// its entries, a damaged file is moved aside (never lost), and what the store writes back reads
// whole with the change in it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/preferences.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = [] {
        // Memory-backed where there is one: every write syncs to disk.
        const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string pattern = (base / "dotlink-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove(entry.path());
    const fs::path file = folder / "preferences.txt";
    const std::string contents(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << contents;

    std::ostringstream errors;
    std::string decodeError, edited;
    auto entries = platform::DecodeEditedPreferences(contents, decodeError, edited);
    if (size > platform::kMaxPreferencesBytes) entries.reset();
    const bool whole = entries && edited.empty();
    {
        platform::FilePreferenceStore store(file, errors);
        if (whole != errors.str().empty()) std::abort();
        if (entries.has_value() == fs::exists(file.string() + ".corrupt-1")) std::abort();
        if (entries) {
            for (const auto& [key, value] : *entries)
                if (store.GetInt(key) != value) std::abort();
        }
        store.SetInt("FuzzMark", store.GetInt("FuzzMark") + 1);
        store.Flush();
    }
    std::string error;
    auto written = platform::DecodePreferences(Read(file), error);
    if (!written || written->count("FuzzMark") == 0) std::abort();
    if (entries) {
        (*entries)["FuzzMark"] = (*written)["FuzzMark"];
        if (*written != *entries) std::abort();
    }
    return 0;
}
