// Packs PNG files as small as the encoder can, with the same pixels: the site's screenshots,
// which dotlink-sim writes with the quick packing of a screen capture.
//   pngpack FILE...
// rewrites each FILE in place (atomically), or names the first it cannot read and stops.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/data_folder.h"
#include "platform/render/png.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]).rfind("-", 0) == 0) {
        std::cerr << "usage: pngpack FILE...   (rewrites each PNG as small as it packs)\n";
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        std::ifstream file(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        platform::render::PixelBuffer image;
        std::string error;
        if (!file || !platform::render::DecodePng(bytes, image, error)) {
            std::cerr << "pngpack: " << path.string() << ": "
                      << (file ? error : std::string("cannot read the file")) << "\n";
            return 1;
        }
        try {
            const auto packed =
                platform::render::EncodePng(image, platform::render::PngPacking::kSmallest);
            // A picture that packs no smaller stays as it was.
            if (packed.size() < bytes.size()) platform::WriteFileAtomically(path, packed);
        } catch (const std::exception& failure) {
            std::cerr << "pngpack: " << path.string() << ": " << failure.what() << "\n";
            return 1;
        }
    }
    return 0;
}
