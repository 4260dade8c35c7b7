/*
 * Saves a canvas through libpng in the order the library needs: error handler, output file,
 * header, palette, rows, end. Any failure on the way closes the file and gives false.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace zxart {

bool WritePng(const Canvas& canvas, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "zxart: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // The setjmp runs only once both structs exist. A later libpng error jumps back here with a
    // nonzero value and enters this branch, and the destroy call accepts null pointers, so one
    // cleanup serves all these cases.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "zxart: libpng failed on %s\n", path.c_str());
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()),
                 static_cast<png_uint_32>(canvas.height()), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours(256);
    for (std::size_t i = 0; i < 256; ++i) {
        colours[i] = {canvas.palette[i].r, canvas.palette[i].g, canvas.palette[i].b};
    }
    png_set_PLTE(png, info, colours.data(), 256);
    // Unfiltered rows keep the files simple to read back with small tools.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    const auto stride = static_cast<std::size_t>(canvas.width());
    for (int y = 0; y < canvas.height(); ++y) {
        // Pixels are one byte each and rows lie width bytes apart, without padding.
        png_write_row(png, canvas.pixels().data() + static_cast<std::size_t>(y) * stride);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only now, so a failed close counts as a failed write.
    return std::fclose(file) == 0;
}

}  // namespace zxart
