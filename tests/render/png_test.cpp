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
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = static_cast<std::uint8_t>(i * 37);
    auto bytes = platform::render::EncodePng(image);
    PixelBuffer back;
    std::string error;
    ASSERT_TRUE(platform::render::DecodePng(bytes, back, error)) << error;
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, image.rgba);
    std::vector<std::uint8_t> garbage(bytes.begin(), bytes.begin() + 20);
    EXPECT_FALSE(platform::render::DecodePng(garbage, back, error));
    EXPECT_FALSE(error.empty());
    EXPECT_THROW(platform::render::EncodePng(PixelBuffer{}), std::runtime_error);
}

TEST(Screenshot, WritesTheFrameAtTheScreenSizeOrNamesTheFileItCouldNotWrite) {
    platform::headless::HeadlessHost host;
    platform::MemoryPreferenceStore prefs;
    platform::Runtime runtime(host, prefs, platform::DataFolder("."), {90, 160});
    auto dir = std::filesystem::temp_directory_path() / "dotlink-render-test";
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
