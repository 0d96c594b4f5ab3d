#pragma once

#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "services/ObjectController.h"

// Every call between controllers goes through their `_Instance` fields. Reaching one that has not
// registered yet is the host's missing-object failure: the operation stops there.
template <class T>
T& Require(T* instance) {
    if (!instance)
        throw platform::MissingObjectError(std::string(T::kClassName) + " has no instance");
    return *instance;
}

// A registry field the scene left unassigned fails the same way when it is used.
inline const platform::GameObject& Require(const platform::GameObject& object, const char* what) {
    if (!object) throw platform::MissingObjectError(std::string(what) + " is not assigned");
    return object;
}

// A registry field, named in the message by the registry's own list of fields.
inline const platform::GameObject& Require(const platform::GameObject& field) {
    if (!field) {
        const char* name =
            ObjectController::_Instance ? ObjectController::_Instance->FieldName(field) : nullptr;
        throw platform::MissingObjectError(std::string(name ? name : "a registry field") +
                                           " is not assigned");
    }
    return field;
}

// The visible object `name` of the scene (the first in hierarchy order); none fails the same way.
inline platform::GameObject RequireVisible(const platform::Scene& scene, std::string_view name) {
    platform::GameObject found = scene.Find(name);
    if (!found)
        throw platform::MissingObjectError("no visible object named \"" + std::string(name) + "\"");
    return found;
}

// The direct child `name` of the object a field names; a missing one fails the same way.
inline platform::GameObject RequireChild(const platform::GameObject& parent, const char* field,
                                         std::string_view name) {
    platform::GameObject child = Require(parent, field).FindChild(name);
    if (!child)
        throw platform::MissingObjectError(std::string(field) + " has no child \"" +
                                           std::string(name) + "\"");
    return child;
}

// The direct child `name` of a registry field.
inline platform::GameObject RequireChild(const platform::GameObject& field, std::string_view name) {
    platform::GameObject child = Require(field).FindChild(name);
    if (!child) {
        const ObjectController* registry = ObjectController::_Instance;
        const char* fieldName = registry ? registry->FieldName(field) : nullptr;
        throw platform::MissingObjectError(std::string(fieldName ? fieldName : field.Name()) +
                                           " has no child \"" + std::string(name) + "\"");
    }
    return child;
}
