#pragma once

#include <string>

#include "platform/core/controller.h"

// Shares a screenshot with a text through the host's share sheet.
class NativeShareController : public platform::Controller {
public:
    static constexpr const char* kClassName = "NativeShareController";
    static NativeShareController* _Instance;

    NativeShareController() : Controller(kClassName) {}
    ~NativeShareController() override;
    void Start() override;

    std::string ScreenshotName = "screenshot.png";
};
