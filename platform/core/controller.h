#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/task.h"

namespace platform {

class Runtime;

// Base of the game's controllers: a start step, a per-frame step, and operations registered by
// name so that delayed calls and animation events can reach them.
class Controller {
public:
    explicit Controller(std::string className) : className_(std::move(className)) {}
    virtual ~Controller() = default;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    const std::string& ClassName() const { return className_; }
    virtual void Start() {}
    virtual void Update() {}

    bool HasOperation(std::string_view name) const;
    // Runs a registered operation; false when no operation has that name.
    bool CallOperation(std::string_view name);

    Runtime& GetRuntime() const;
    bool Attached() const { return runtime_ != nullptr; }

protected:
    void RegisterOperation(std::string name, std::function<void()> operation);
    // Calls operation `name` once after `seconds` of game time. Never cancelled.
    void Invoke(std::string name, float seconds);
    void StartCoroutine(Task task);

private:
    friend class Runtime;
    std::string className_;
    Runtime* runtime_ = nullptr;
    std::map<std::string, std::function<void()>, std::less<>> operations_;
};

}  // namespace platform
