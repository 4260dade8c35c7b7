#include "PngFixture.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace zx::pack::testing {

bool WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image,
                     int paletteEntries) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_color> palette(256);
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    for (std::size_t i = 0; i < 256; ++i) {
        palette[i] = {image.palette[i].red, image.palette[i].green, image.palette[i].blue};
    }
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] =
            const_cast<png_bytep>(image.pixels.data() + y * static_cast<std::size_t>(image.width));
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette.data(), paletteEntries);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

}  // namespace zx::pack::testing
