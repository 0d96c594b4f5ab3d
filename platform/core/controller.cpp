/*
 * Keeps a controller's operations by name and passes its delayed calls and tasks to the runtime it
 * is attached to.
 */
#include "platform/core/controller.h"

#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace platform {

bool Controller::HasOperation(std::string_view name) const {
    return operations_.find(name) != operations_.end();
}

bool Controller::CallOperation(std::string_view name) {
    auto it = operations_.find(name);
    if (it == operations_.end()) return false;
    it->second();
    return true;
}

// Invoke and StartCoroutine come through here, so both throw until a runtime is attached, as in a
// constructor.
Runtime& Controller::GetRuntime() const {
    if (!runtime_) throw MissingObjectError(className_ + " is not attached to a runtime");
    return *runtime_;
}

void Controller::RegisterOperation(std::string name, std::function<void()> operation) {
    // A name registered twice keeps only the later operation.
    operations_.insert_or_assign(std::move(name), std::move(operation));
}

void Controller::Invoke(std::string name, float seconds) {
    GetRuntime().Invoke(*this, std::move(name), seconds);
}

void Controller::StartCoroutine(Task task) {
    GetRuntime().StartTask(std::move(task));
}

}  // namespace platform
