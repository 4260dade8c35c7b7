#include "png/IndexedPng.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace zx::png {

namespace {

// Larger pictures than this are taken for damage rather than allocated.
constexpr png_uint_32 MaxSide = 16384;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng's last error message, kept by the error callback before it jumps
// back; a fixed buffer, so that the callback cannot fail itself.
struct ErrorSink {
    char message[256] = "";
};

extern "C" void OnPngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", message);
    png_longjmp(png, 1);
}

extern "C" void OnPngWarning(png_structp, png_const_charp) {}

// The libpng read or write state, destroyed however the work ends.
struct Reading {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reading() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct Writing {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Writing() { png_destroy_write_struct(&png, &info); }
};

// What the header says, read before any pixel.
struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int paletteEntries = 0;
    png_colorp palette = nullptr;
};

// libpng reports failures by longjmp back into the function that called
// setjmp. Each such function below creates nothing with a destructor and
// leaves its results in objects of its caller, so a jump skips no cleanup
// and leaves no local in doubt.

bool ReadHeader(png_structp png, png_infop info, std::FILE* file, Header& header) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_user_limits(png, MaxSide, MaxSide);
    png_read_info(png, info);
    png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colourType,
                 nullptr, nullptr, nullptr);
    if (png_get_valid(png, info, PNG_INFO_PLTE) != 0) {
        png_get_PLTE(png, info, &header.palette, &header.paletteEntries);
    }
    return true;
}

bool ReadRows(png_structp png, png_infop info, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

bool Encode(png_structp png, png_infop info, std::FILE* file, const IndexedImage& image,
            const png_color* palette, RowFilter filter) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, image.paletteSize);
    if (filter == RowFilter::None) {
        png_set_filter(png, 0, PNG_FILTER_NONE);
    }
    png_write_info(png, info);
    const auto stride = static_cast<std::size_t>(image.width);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y) * stride);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::optional<IndexedImage> ReadIndexedPng(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    File in(std::fopen(name.c_str(), "rb"));
    if (!in) {
        error = "cannot read " + name;
        return std::nullopt;
    }
    ErrorSink sink;
    Reading reading;
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
    reading.info = reading.png != nullptr ? png_create_info_struct(reading.png) : nullptr;
    if (reading.info == nullptr) {
        error = name + ": out of memory for the PNG reader";
        return std::nullopt;
    }
    Header header;
    if (!ReadHeader(reading.png, reading.info, in.get(), header)) {
        error = name + ": not a readable PNG file (" + sink.message + ")";
        return std::nullopt;
    }
    if (header.colourType != PNG_COLOR_TYPE_PALETTE || header.bitDepth != 8) {
        error = name +
                ": must be an 8-bit palette image (PNG colour type 3, bit depth 8); it has "
                "colour type " +
                std::to_string(header.colourType) + " and bit depth " +
                std::to_string(header.bitDepth);
        return std::nullopt;
    }
    if (header.paletteEntries < 1 || header.paletteEntries > 256) {
        error = name + ": its palette has " + std::to_string(header.paletteEntries) + " entries";
        return std::nullopt;
    }
    IndexedImage image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    image.paletteSize = header.paletteEntries;
    for (int i = 0; i < header.paletteEntries; ++i) {
        image.palette[static_cast<std::size_t>(i)] = {
            header.palette[i].red, header.palette[i].green, header.palette[i].blue};
    }
    image.pixels.assign(static_cast<std::size_t>(header.width) * header.height, 0);
    std::vector<png_bytep> rows(header.height);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = image.pixels.data() + y * header.width;
    }
    if (!ReadRows(reading.png, reading.info, rows.data())) {
        error = name + ": damaged PNG pixel data (" + sink.message + ")";
        return std::nullopt;
    }
    return image;
}

bool WriteIndexedPng(const std::filesystem::path& file, const IndexedImage& image,
                     std::string& error, RowFilter filter) {
    const std::string name = file.string();
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) ||
        image.paletteSize < 1 || image.paletteSize > 256) {
        error = name + ": no image to write";
        return false;
    }
    File out(std::fopen(name.c_str(), "wb"));
    if (!out) {
        error = "cannot write " + name;
        return false;
    }
    png_color palette[256];
    for (std::size_t i = 0; i < 256; ++i) {
        palette[i] = {image.palette[i].red, image.palette[i].green, image.palette[i].blue};
    }
    ErrorSink sink;
    {
        Writing writing;
        writing.png =
            png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
        writing.info = writing.png != nullptr ? png_create_info_struct(writing.png) : nullptr;
        if (writing.info == nullptr) {
            error = name + ": out of memory for the PNG writer";
            return false;
        }
        if (!Encode(writing.png, writing.info, out.get(), image, palette, filter)) {
            error = name + ": PNG encoding failed (" + sink.message + ")";
            return false;
        }
    }
    if (std::fclose(out.release()) != 0) {
        error = "cannot write " + name;
        return false;
    }
    return true;
}

}  // namespace zx::png
