#pragma once

#include <optional>
#include <string>

namespace tools {

std::optional<std::string> ReadTextFile(const std::string& path);

// Writes through a temporary file in the same folder and renames it over `path`, so that a reader
// never sees half a file. Returns an error message, empty on success.
std::string WriteTextFileAtomically(const std::string& path, const std::string& text);

}  // namespace tools
