#pragma once

#include <ctime>
#include <string>

#include "platform/core/controller.h"
#include "platform/core/task.h"

// Shares a screenshot with a text through the host's share sheet.
class NativeShareController : public platform::Controller {
public:
    static constexpr const char* kClassName = "NativeShareController";
    static NativeShareController* _Instance;

    // A share whose picture never appears gives up after this much game time.
    static constexpr float kShareWaitLimit = 10.0f;

    NativeShareController() : Controller(kClassName) {}
    ~NativeShareController() override;
    void Start() override;

    std::string ScreenshotName = "screenshot.png";

    void ShareScreenshotWithText(const std::string& text);
    // A text with no picture, for what a picture would give away.
    void ShareText(const std::string& text);
    void Screenshot();
    platform::Task GetScreenshot();
    void Clear_SavedScreenShots();

    // "dd-MM-yyyy_HH:mm:ss_" + name, the name of a capture saved at `time`.
    static std::string TimeStampedName(const std::tm& time, const std::string& name);

private:
    // The frame just drawn, at the screen's size; the host reads and encodes its pixels.
    struct FrameImage {
        int width = 0;
        int height = 0;
    };

    float width() const;
    float height() const;

    platform::Task delayedShare(std::string screenShotPath, std::string text);
    void Save_Screenshot(const FrameImage& screenshot);
    platform::Task DelayedShare_Image(std::string screenShotPath);
    void NativeShare_Image(const std::string& screenShotPath);
};
