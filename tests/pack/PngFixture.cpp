#include "PngFixture.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace zx::pack::testing {

namespace {

// The libpng calls in a frame of their own that holds only plain pointers:
// nothing in it can be clobbered by libpng's longjmp back to the setjmp
// (GCC's optimiser warns of the vectors' internals otherwise, -Wclobbered).
bool WritePng(std::FILE* file, const IndexedImage& image, const png_color* palette,
              int paletteEntries, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, paletteEntries);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image,
                     int paletteEntries) {
    std::vector<png_color> palette(256);
    for (std::size_t i = 0; i < 256; ++i) {
        palette[i] = {image.palette[i].red, image.palette[i].green, image.palette[i].blue};
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] =
            const_cast<png_bytep>(image.pixels.data() + y * static_cast<std::size_t>(image.width));
    }
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = WritePng(file, image, palette.data(), paletteEntries, rows.data());
    std::fclose(file);
    return written;
}

}  // namespace zx::pack::testing
