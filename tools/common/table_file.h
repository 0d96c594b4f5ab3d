#pragma once

#include <string>
#include <vector>

#include "levels/table/level_table.h"

namespace tools {

// Reads and parses a level table file; on failure prints the reason to stderr and returns false.
bool LoadTableFile(const std::string& path, std::vector<levels::LevelRecord>& records);

}  // namespace tools
