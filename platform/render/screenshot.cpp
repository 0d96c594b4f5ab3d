/*
 * Paints a runtime's frame into a buffer made for the call, packs it as a PNG and writes it out.
 * The overload without a painter keeps one between calls and hands over to the other; both turn
 * standard exceptions into false and an error line.
 */
#include "platform/render/screenshot.h"

#include <stdexcept>

#include "platform/core/data_folder.h"
#include "platform/core/runtime.h"
#include "platform/render/png.h"

namespace platform::render {

bool WriteScreenshot(Painter& painter, const Runtime& runtime, const std::string& path,
                     std::string& error) {
    try {
        const Screen& screen = runtime.GetScreen();
        PixelBuffer image;
        image.Resize(screen.width, screen.height);
        painter.Paint(BuildDrawList(runtime), image);
        // A screen of zero width or height makes EncodePng throw before the write starts.
        WriteFileAtomically(path, EncodePng(image));
        return true;
    } catch (const std::exception& failure) {
        error = "screenshot " + path + ": " + failure.what();
        return false;
    }
}

bool WriteScreenshot(const Runtime& runtime, const std::string& path, std::string& error) {
    // One painter for the process: opening the fonts again for every capture is wasted work.
    static std::unique_ptr<Painter> painter;
    try {
        // If this throws, the pointer stays null and the next call tries again.
        if (!painter) painter = std::make_unique<Painter>(FindFonts());
    } catch (const std::exception& failure) {
        error = "screenshot " + path + ": " + failure.what();
        return false;
    }
    return WriteScreenshot(*painter, runtime, path, error);
}

}  // namespace platform::render
