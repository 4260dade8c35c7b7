#include "png/PngBytes.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "png/Deflate.h"

namespace zx::png {

namespace {

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < size; ++i) {
        c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFU;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void Chunk(std::vector<std::uint8_t>& out, std::string_view type,
           const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(&out[typeAt], out.size() - typeAt));
}

}  // namespace

std::vector<std::uint8_t> EncodeIndexedPng(const IndexedImage& image) {
    const auto width = static_cast<std::size_t>(image.width);
    const auto height = static_cast<std::size_t>(image.height);
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != width * height ||
        image.paletteSize < 1 || image.paletteSize > 256) {
        return {};
    }
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    // 8 bits a pixel, palette, deflate, the PNG filters, not interlaced.
    header.insert(header.end(), {8, 3, 0, 0, 0});
    std::vector<std::uint8_t> palette;
    for (int i = 0; i < image.paletteSize; ++i) {
        const Rgb& entry = image.palette[static_cast<std::size_t>(i)];
        palette.insert(palette.end(), {entry.red, entry.green, entry.blue});
    }
    std::vector<std::uint8_t> rows;
    rows.reserve((width + 1) * height);
    for (std::size_t y = 0; y < height; ++y) {
        rows.push_back(0);  // filter: none
        const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y * width);
        rows.insert(rows.end(), row, row + static_cast<std::ptrdiff_t>(width));
    }
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Chunk(file, "IHDR", header);
    Chunk(file, "PLTE", palette);
    Chunk(file, "IDAT", ZlibCompress(rows));
    Chunk(file, "IEND", {});
    return file;
}

}  // namespace zx::png
