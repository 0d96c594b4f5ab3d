#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testsupport {

// A folder of the test's own under the system's temporary folder, gone with everything in it
// when the test ends.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix) : path(Made(prefix)) {}
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    const std::filesystem::path path;

private:
    static std::filesystem::path Made(const std::string& prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
        return pattern;
    }
};

}  // namespace testsupport
