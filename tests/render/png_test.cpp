/*
 * Checks that pictures come back from PNG encoding byte for byte under both packings, and that a
 * screenshot reaches the disk at the runtime's screen size. The image tests fill a buffer in
 * memory, encode it and decode the bytes into a second buffer to compare; the screenshot test goes
 * the same way through a real file. Failure shows in two ways: the decoder and the screenshot
 * writer return false and fill an error string, while encoding an empty image throws.
 */
#include "platform/render/png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/preferences.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_host.h"
#include "platform/render/screenshot.h"

namespace {

using platform::render::PixelBuffer;

TEST(Png, EncodedImagesDecodeToTheSamePixels) {
    PixelBuffer image;
    image.Resize(7, 3);
    // 37 is odd, so the 84 bytes (7 x 3 x 4) all differ modulo 256, alpha included: byte 7 is 259
    // - 256 = 3. A swapped channel or shifted row cannot go unnoticed.
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = static_cast<std::uint8_t>(i * 37);
    auto bytes = platform::render::EncodePng(image);
    PixelBuffer back;
    std::string error;
    ASSERT_TRUE(platform::render::DecodePng(bytes, back, error)) << error;
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, image.rgba);
    // Twenty bytes end inside the header chunk, just after the width: 8 of signature, 4 of length,
    // 4 of type and 4 of width.
    std::vector<std::uint8_t> garbage(bytes.begin(), bytes.begin() + 20);
    EXPECT_FALSE(platform::render::DecodePng(garbage, back, error));
    EXPECT_FALSE(error.empty());
    EXPECT_THROW(platform::render::EncodePng(PixelBuffer{}), std::runtime_error);
}

// Both packings give back the same pixels, whatever the picture: flat colour with a translucent
// corner, opaque flat colour, and noise that no filter helps. The smallest packing drops the
// alpha channel only when every pixel is opaque, and is never larger than the fast one.
TEST(Png, EveryPackingKeepsThePixels) {
    using platform::render::PngPacking;
    struct Case {
        const char* what;
        bool translucentCorner;
        bool noise;
    };
    for (const Case& c : {Case{"flat, a translucent corner", true, false},
                          Case{"flat, opaque", false, false}, Case{"noise, opaque", false, true}}) {
        SCOPED_TRACE(c.what);
        PixelBuffer image;
        image.Resize(40, 30);
        std::uint32_t noise = 12345;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                std::uint8_t* pixel = image.Row(y) + 4 * x;
                // Unsigned arithmetic wraps at 32 bits, and the fixed seed gives the same noise on
                // every run. The red channel takes the top byte because the low bits of such a
                // sequence repeat quickly.
                noise = noise * 1664525U + 1013904223U;
                pixel[0] = c.noise ? static_cast<std::uint8_t>(noise >> 24) : x < 20 ? 200 : 30;
                pixel[1] = y < 15 ? 90 : 160;
                pixel[2] = 40;
                // Only 9 of the 1200 pixels are translucent, so the alpha channel must be kept for
                // the sake of a few.
                pixel[3] = c.translucentCorner && x < 3 && y < 3 ? 128 : 255;
            }
        }
        const auto fast = platform::render::EncodePng(image, PngPacking::kFast);
        const auto smallest = platform::render::EncodePng(image, PngPacking::kSmallest);
        EXPECT_LE(smallest.size(), fast.size());
        const std::uint8_t kRgb = 2, kRgba = 6;  // the colour type, byte 25 of the header
        // Offset 25 follows from the format: 8 bytes of signature, 4 of chunk length, 4 of type, 4
        // of width, 4 of height and 1 of bit depth.
        EXPECT_EQ(smallest[25], c.translucentCorner ? kRgba : kRgb);
        for (const auto& bytes : {fast, smallest}) {
            PixelBuffer back;
            std::string error;
            ASSERT_TRUE(platform::render::DecodePng(bytes, back, error)) << error;
            EXPECT_EQ(back.rgba, image.rgba);
        }
    }
}

TEST(Screenshot, WritesTheFrameAtTheScreenSizeOrNamesTheFileItCouldNotWrite) {
    platform::headless::HeadlessHost host;
    platform::MemoryPreferenceStore prefs;
    platform::Runtime runtime(host, prefs, platform::DataFolder("."), {90, 160});
    auto dir = std::filesystem::temp_directory_path() / "dotlink-render-test";
    // Clears what an interrupted run may have left, so the picture read below is the one written
    // here.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string path = (dir / "shot.png").string(), error;
    ASSERT_TRUE(platform::render::WriteScreenshot(runtime, path, error)) << error;
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    PixelBuffer image;
    ASSERT_TRUE(platform::render::DecodePng(bytes, image, error)) << error;
    EXPECT_EQ(image.width, 90);
    EXPECT_EQ(image.height, 160);
    // A file where the folder should be: nothing can be written below it.
    std::string missing = (dir / "shot.png" / "inner.png").string();
    EXPECT_FALSE(platform::render::WriteScreenshot(runtime, missing, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
