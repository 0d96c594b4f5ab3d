#pragma once

// Small steps that many menu operations share.

#include <charconv>
#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "services/AudioController.h"
#include "services/ObjectController.h"
#include "services/instance.h"

namespace menus {

inline const ObjectController& Registry() {
    return Require(ObjectController::_Instance);
}

// Every screen change restarts the title's appearance.
inline void RestartTitle(const ObjectController& registry) {
    const platform::GameObject& title = Require(registry.Title);
    title.SetActive(false);
    title.SetActive(true);
}

// Each takes a registry field; an unassigned one fails naming the field.
inline void Hide(const platform::GameObject& field) {
    Require(field).SetActive(false);
}

inline void Show(const platform::GameObject& field) {
    Require(field).SetActive(true);
}

// A home screen tile's tap: its click, and the home screen gone with the title restarted, for
// the screen the tile opens.
inline const ObjectController& LeaveHome() {
    Require(AudioController::_Instance).PlayButtonClick();
    const ObjectController& registry = Registry();
    RestartTitle(registry);
    Hide(registry.HomeScene);
    return registry;
}

inline bool Visible(const platform::GameObject& field) {
    return Require(field).ActiveInHierarchy();
}

inline void SetEnabled(const platform::GameObject& button, bool enabled) {
    Require(button).GetButton().enabled = enabled;
}

inline int Parameter(const platform::GameObject& field, const char* parameter) {
    return Require(field).GetAnimator().GetInteger(parameter);
}

inline void SetParameter(const platform::GameObject& field, const char* parameter, int value) {
    Require(field).GetAnimator().SetInteger(parameter, value);
}

// The decimal number a level button carries (in its label or its name). Anything else is not a
// level button the scene may hold, and stops the operation like a missing object does.
inline int LevelButtonNumber(std::string_view digits, const platform::GameObject& button) {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw platform::MissingObjectError("level button '" + button.Name() + "' carries '" +
                                           std::string(digits) + "', not a decimal number");
    return value;
}

}  // namespace menus
