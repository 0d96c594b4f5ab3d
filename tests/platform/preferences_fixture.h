#pragma once

// What the preferences file tests share: a fresh folder for each test, and the file's text.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/core/preferences.h"
#include "tests/support/temporary_folder.h"

namespace platform {

namespace fs = std::filesystem;

inline std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void Overwrite(const fs::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "\"" << from << "\" not in the file";
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Device and inode: every published write renames a new file into place.
inline std::pair<dev_t, ino_t> FileIdentity(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {0, 0};
    return {info.st_dev, info.st_ino};
}

class PreferencesTest : public ::testing::Test {
protected:
    // A file as the store writes it, for the corruption cases to damage.
    std::string WrittenFile() {
        std::ostringstream errors;
        FilePreferenceStore store(file_, errors);
        store.SetInt("Sound", 1);
        store.SetInt("PackNo", 3);
        store.SetInt("P3L17", 2);
        store.EndOfFrame();
        EXPECT_EQ(errors.str(), "");
        std::string text = Contents(file_);
        fs::remove(file_);
        return text;
    }

    testsupport::TemporaryFolder temporary_{"dotlink-prefs"};
    const fs::path dir_ = temporary_.path;
    const fs::path file_ = dir_ / "prefs.txt";
};

}  // namespace platform
