/*
 * Turns a key's text name into an entry in one frame's input. The name is tried as a letter first,
 * then looked up in the table of named keys. The name check runs the same path on a throwaway
 * input, so the two always agree.
 */
#include "platform/core/key_names.h"

#include <optional>
#include <utility>

namespace platform {

namespace {

constexpr std::pair<std::string_view, NamedKey> kNamedKeys[] = {
    {"left", NamedKey::Left}, {"right", NamedKey::Right},        {"up", NamedKey::Up},
    {"down", NamedKey::Down}, {"space", NamedKey::Space},        {"enter", NamedKey::Enter},
    {"tab", NamedKey::Tab},   {"shift+tab", NamedKey::ShiftTab},
};

std::optional<KeyPress> LetterKey(std::string_view name) {
    constexpr std::string_view kCtrl = "ctrl+";
    const bool ctrl = name.starts_with(kCtrl);
    if (ctrl) name.remove_prefix(kCtrl.size());
    // Size is tested first because an empty name has no first character. "ctrl+z" leaves "z" and
    // passes; "Z", "ctrl+" and "ctrl+tab" fail.
    if (name.size() != 1 || name[0] < 'a' || name[0] > 'z') return std::nullopt;
    return KeyPress{name[0], ctrl};
}

}  // namespace

bool AddNamedKey(std::string_view name, InputState& input) {
    if (std::optional<KeyPress> letter = LetterKey(name)) {
        input.keys.push_back(*letter);
        return true;
    }
    for (const auto& [text, key] : kNamedKeys)
        if (text == name) {
            input.namedKeys.push_back(key);
            return true;
        }
    return false;
}

bool IsKeyName(std::string_view name) {
    InputState scratch;
    return AddNamedKey(name, scratch);
}

}  // namespace platform
