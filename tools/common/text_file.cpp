/*
 * Moves whole files in and out of strings byte for byte, with no line-end translation; reading
 * gives nullopt only when the file cannot be opened.
 */
#include "tools/common/text_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tools {

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WriteTextFileAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot write " + temporary;
        out << text;
        // Pushes buffered text out now, so that a full disk shows in the check below, before the
        // rename.
        out.flush();
        if (!out) return "cannot write " + temporary;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return "cannot replace " + path;
    }
    return {};
}

}  // namespace tools
