#include "services/NativeShareController.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/core/runtime.h"

NativeShareController* NativeShareController::_Instance = nullptr;

namespace {

constexpr float kPollSeconds = 0.05f;
constexpr const char* kMimeType = "image/png";

// The time limit of one wait for a file. A capture that failed never produces its file, and the
// request must not poll for as long as the game runs.
struct FileWait {
    const platform::Runtime& runtime;
    const std::string& path;
    float started = runtime.Time();

    // True, said once on standard error, when the limit has passed.
    bool GaveUp() const {
        if (runtime.Time() - started < NativeShareController::kShareWaitLimit) return false;
        std::cerr << "dotlink: share stopped: " << path << " did not appear within "
                  << NativeShareController::kShareWaitLimit << " seconds\n";
        return true;
    }
};

// File errors stop the request with one line; the game goes on.
template <class Step>
bool RunFileStep(const char* what, Step&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& failure) {
        std::cerr << "dotlink: " << what << " stopped: " << failure.what() << "\n";
        return false;
    }
}

}  // namespace

NativeShareController::~NativeShareController() {
    if (_Instance == this) _Instance = nullptr;
}

void NativeShareController::Start() {
    _Instance = this;
}

float NativeShareController::width() const {
    return static_cast<float>(GetRuntime().GetScreen().width);
}

float NativeShareController::height() const {
    return static_cast<float>(GetRuntime().GetScreen().height);
}

std::string NativeShareController::TimeStampedName(const std::tm& time, const std::string& name) {
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d_%02d:%02d:%02d_", time.tm_mday,
                  time.tm_mon + 1, time.tm_year + 1900, time.tm_hour, time.tm_min, time.tm_sec);
    return stamp + name;
}

void NativeShareController::ShareScreenshotWithText(const std::string& text) {
    platform::Runtime& runtime = GetRuntime();
    std::string path = runtime.Data().PathOf(ScreenshotName);
    // An earlier picture must never go out in place of the current screen.
    bool deleted = RunFileStep("share", [&] {
        if (runtime.Data().Exists(path)) runtime.Data().Delete(path);
    });
    if (!deleted) return;
    runtime.RequestScreenCapture(path);
    StartCoroutine(delayedShare(path, text));
}

void NativeShareController::ShareText(const std::string& text) {
    platform::ShareRequest request;
    request.text = text;
    request.showChooser = true;
    GetRuntime().Host().Share(request);
}

platform::Task NativeShareController::delayedShare(std::string screenShotPath, std::string text) {
    platform::Runtime& runtime = GetRuntime();
    FileWait wait{runtime, screenShotPath};
    while (!runtime.Data().Exists(screenShotPath)) {
        if (wait.GaveUp()) co_return;
        co_await platform::WaitForSeconds{kPollSeconds};
    }
    platform::ShareRequest request;
    request.text = text;
    request.file = screenShotPath;
    request.mimeType = kMimeType;
    request.showChooser = true;
    runtime.Host().Share(request);
}

void NativeShareController::Screenshot() {
    StartCoroutine(GetScreenshot());
}

platform::Task NativeShareController::GetScreenshot() {
    // Only a completely drawn frame is worth a picture.
    co_await platform::WaitForEndOfFrame{};
    FrameImage screenshot{static_cast<int>(width()), static_cast<int>(height())};
    Save_Screenshot(screenshot);
}

void NativeShareController::Save_Screenshot(const FrameImage& screenshot) {
    platform::Runtime& runtime = GetRuntime();
    std::string path =
        runtime.Data().PathOf(TimeStampedName(runtime.Host().LocalTime(), ScreenshotName));
    // The host reads the frame's pixels, encodes them as PNG and writes the file atomically.
    if (screenshot.width <= 0 || screenshot.height <= 0 ||
        !runtime.Host().CaptureScreen(runtime, path)) {
        std::cerr << "dotlink: screenshot " << path << " could not be written\n";
        return;
    }
    StartCoroutine(DelayedShare_Image(path));
}

platform::Task NativeShareController::DelayedShare_Image(std::string screenShotPath) {
    platform::Runtime& runtime = GetRuntime();
    FileWait wait{runtime, screenShotPath};
    while (!runtime.Data().Exists(screenShotPath)) {
        if (wait.GaveUp()) co_return;
        co_await platform::WaitForSeconds{kPollSeconds};
    }
    NativeShare_Image(screenShotPath);
}

void NativeShareController::NativeShare_Image(const std::string& screenShotPath) {
    platform::ShareRequest request;
    request.text = "Test text";
    request.file = screenShotPath;
    request.subject = "Test subject.";
    request.mimeType = kMimeType;
    request.showChooser = true;
    request.chooserTitle = "Select sharing app";
    GetRuntime().Host().Share(request);
}

void NativeShareController::Clear_SavedScreenShots() {
    namespace fs = std::filesystem;
    const fs::path& folder = GetRuntime().Data().Root();
    RunFileStep("clearing screenshots", [&] {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) return;
        std::vector<fs::path> pictures;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            // The entry itself, not what a link points to: links are left alone.
            if (!fs::is_regular_file(entry.symlink_status())) continue;
            const std::string name = entry.path().filename().string();
            if (platform::MatchesPattern(name, "*.png")) pictures.push_back(entry.path());
        }
        for (const fs::path& picture : pictures)
            fs::remove(picture);
    });
}
