/*
 * Publishes the scene registry, requests the home screen, and translates between field names and
 * handles. Both lookup directions scan one table expanded from the header's field list, so a field
 * added there is found by both.
 */
#include "services/ObjectController.h"

#include <utility>

#include "services/instance.h"

ObjectController* ObjectController::_Instance = nullptr;

ObjectController::~ObjectController() {
    if (_Instance == this) _Instance = nullptr;
}

// Runs after every other controller has registered: the home screen needs the sound effects,
// the menus and the pack sizes.
void ObjectController::Start() {
    // Set before the event is raised, since a handler reaching the registry through Require would
    // throw on null.
    _Instance = this;
    events.openHome();
}

namespace {

struct FieldEntry {
    const char* name;
    platform::GameObject ObjectController::*member;
};
constexpr FieldEntry kFields[] = {
#define DOTLINK_FIELD_ENTRY(name) {#name, &ObjectController::name},
    DOTLINK_REGISTRY_FIELDS(DOTLINK_FIELD_ENTRY)
#undef DOTLINK_FIELD_ENTRY
};

}  // namespace

const platform::GameObject* ObjectController::Field(std::string_view name) const {
    for (const auto& [fieldName, member] : kFields)
        if (name == fieldName) return &(this->*member);
    return nullptr;
}

platform::GameObject* ObjectController::Field(std::string_view name) {
    return const_cast<GameObject*>(std::as_const(*this).Field(name));
}

const char* ObjectController::FieldName(const GameObject& field) const {
    // Addresses are compared, so a copied handle yields nullptr.
    for (const auto& [fieldName, member] : kFields)
        if (&(this->*member) == &field) return fieldName;
    return nullptr;
}
