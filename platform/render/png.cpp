#include "platform/render/png.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace platform::render {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

}  // namespace

std::vector<std::uint8_t> EncodePng(const PixelBuffer& image) {
    if (image.width <= 0 || image.height <= 0) throw std::runtime_error("png: the image is empty");
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("png: out of memory");
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png: encoding failed");
    }
    png_set_write_fn(png, &out, AppendBytes, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Fast compression: screenshots are taken mid-game, and size matters little.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.Pixel(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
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
