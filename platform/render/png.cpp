#include "platform/render/png.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>
#include <utility>

namespace platform::render {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

// One way of writing the file: the colour type, the row filters libpng may choose from (it
// picks one per row among several), and zlib's level and strategy.
struct Encoding {
    bool alpha;
    int filters;
    int level;
    int strategy;
};

std::vector<std::uint8_t> Encode(const PixelBuffer& image, const Encoding& encoding) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("png: out of memory");
    }
    // Before the jump point: nothing below may need destroying when libpng jumps back.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png: encoding failed");
    }
    png_set_write_fn(png, &out, AppendBytes, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8,
                 encoding.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, encoding.filters);
    png_set_compression_level(png, encoding.level);
    png_set_compression_strategy(png, encoding.strategy);
    if (encoding.level == 9) png_set_compression_mem_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* pixels = image.Pixel(0, y);
        if (encoding.alpha) {
            png_write_row(png, const_cast<png_bytep>(pixels));
            continue;
        }
        for (std::size_t x = 0; x < static_cast<std::size_t>(image.width); ++x)
            std::memcpy(&row[3 * x], pixels + 4 * x, 3);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool IsOpaque(const PixelBuffer& image) {
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* pixels = image.Pixel(0, y);
        for (int x = 0; x < image.width; ++x) {
            if (pixels[4 * x + 3] != 255) return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const PixelBuffer& image, PngPacking packing) {
    if (image.width <= 0 || image.height <= 0) throw std::runtime_error("png: the image is empty");
    if (packing == PngPacking::kFast)
        return Encode(image, {true, PNG_ALL_FILTERS, 3, Z_DEFAULT_STRATEGY});
    // Which filter packs best depends on the picture: flat colour (icons, the game's screens)
    // mostly packs best unfiltered, gradients and photographs with a filter per row. Each is
    // tried, which costs a build a few milliseconds a picture.
    const bool alpha = !IsOpaque(image);
    std::vector<std::uint8_t> best;
    for (int filters : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                        PNG_FILTER_PAETH, PNG_ALL_FILTERS}) {
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED}) {
            std::vector<std::uint8_t> bytes = Encode(image, {alpha, filters, 9, strategy});
            if (best.empty() || bytes.size() < best.size()) best = std::move(bytes);
        }
    }
    return best;
}

bool DecodePng(const std::vector<std::uint8_t>& bytes, PixelBuffer& image, std::string& error) {
    png_image decoded;
    std::memset(&decoded, 0, sizeof decoded);
    decoded.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&decoded, bytes.data(), bytes.size())) {
        error = std::string("png: ") + decoded.message;
        return false;
    }
    decoded.format = PNG_FORMAT_RGBA;
    image.Resize(static_cast<int>(decoded.width), static_cast<int>(decoded.height));
    if (!png_image_finish_read(&decoded, nullptr, image.rgba.data(), 0, nullptr)) {
        error = std::string("png: ") + decoded.message;
        png_image_free(&decoded);
        return false;
    }
    return true;
}

}  // namespace platform::render
