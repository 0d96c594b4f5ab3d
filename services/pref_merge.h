#pragma once

#include <string_view>

#include "platform/core/entry_merge.h"

namespace prefkeys {

// How each preference entry combines with another game's (two windows on one data folder, two
// browser tabs), by its key: the table in pref_merge.cpp, beside the keys. The game hands this
// to its preference store when it starts. A key the table does not know is kOwn.
platform::MergeRule MergeRuleOf(std::string_view key);

}  // namespace prefkeys
