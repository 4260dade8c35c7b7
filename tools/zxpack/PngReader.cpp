/*
 * Reads a palette PNG through libpng into an IndexedImage, or adds one error to the diagnostics
 * and returns nothing. libpng reports a failure through a callback, which stores the message in a
 * sink on the reader's stack and jumps back into the reader. There are two such landing points,
 * one for the header and one for the pixel data, so the error tells which part failed. Between
 * them the header is checked, before the pixel buffer is sized from it.
 */
#include "PngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>

namespace zx::pack {
namespace {

struct ErrorSink {
    std::string message;
};

// libpng requires that an error handler does not return, so this ends in a jump to the latest
// setjmp in the reader. The text is copied first, because the jump itself carries only a number.
extern "C" void OnPngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    sink->message = message;
    png_longjmp(png, 1);
}

extern "C" void OnPngWarning(png_structp, png_const_charp) {}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// What the header says, read before any pixel.
struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    // Stays 0 when there is no palette, so the 256-entry test refuses such a file before the null
    // pointer below could be followed.
    int paletteEntries = 0;
    // Points into libpng's own storage: the colours must be copied out before the structs are
    // destroyed.
    png_colorp palette = nullptr;
};

}  // namespace

std::optional<IndexedImage> ReadIndexedPng(const std::filesystem::path& path,
                                           Diagnostics& diagnostics) {
    const std::string name = path.string();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "rb"));
    if (!file) {
        diagnostics.Error(Cat(name, ": cannot open the picture"));
        return std::nullopt;
    }
    ErrorSink sink;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        diagnostics.Error(Cat(name, ": out of memory reading the picture"));
        return std::nullopt;
    }
    // Everything that libpng's error jump may skip lives outside this function
    // or before the jump point; the image buffer is sized before the second one.
    auto image = std::make_unique<IndexedImage>();
    Header header;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        diagnostics.Error(Cat(name, ": not a readable PNG file (", sink.message, ")"));
        return std::nullopt;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colourType,
                 nullptr, nullptr, nullptr);
    if (png_get_valid(png, info, PNG_INFO_PLTE)) {
        png_get_PLTE(png, info, &header.palette, &header.paletteEntries);
    }
    std::string fault;
    if (header.colourType != PNG_COLOR_TYPE_PALETTE || header.bitDepth != 8) {
        fault =
            Cat("must be an 8-bit palette image (PNG colour type 3, bit depth 8); it has "
                "colour type ",
                header.colourType, " and bit depth ", header.bitDepth);
    } else if (header.paletteEntries != 256) {
        fault =
            Cat("its palette has ", header.paletteEntries, " entries; the pictures need all 256");
    } else if (header.width == 0 || header.height == 0 || header.width > 4096 ||
               header.height > 4096) {
        fault = Cat("has an unusable size of ", header.width, "x", header.height);
    }
    if (!fault.empty()) {
        png_destroy_read_struct(&png, &info, nullptr);
        diagnostics.Error(Cat(name, ": ", fault));
        return std::nullopt;
    }
    image->width = static_cast<int>(header.width);
    image->height = static_cast<int>(header.height);
    for (int i = 0; i < 256; ++i) {
        image->palette[static_cast<std::size_t>(i)] = {
            header.palette[i].red, header.palette[i].green, header.palette[i].blue};
    }
    // One byte per pixel with no gap between rows: at width 320, row 2 starts at byte 640.
    image->pixels.assign(static_cast<std::size_t>(header.width) * header.height, 0);
    auto rows = std::make_unique<png_bytep[]>(header.height);
    for (png_uint_32 y = 0; y < header.height; ++y) {
        rows[y] = image->pixels.data() + static_cast<std::size_t>(y) * header.width;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        diagnostics.Error(Cat(name, ": damaged PNG pixel data (", sink.message, ")"));
        return std::nullopt;
    }
    // Has to come before png_read_update_info; with it png_read_image merges the passes of an
    // interlaced file into whole rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    png_read_image(png, rows.get());
    // Reads the chunks after the pixels too, so a file cut off there also fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return std::move(*image);
}

}  // namespace zx::pack
