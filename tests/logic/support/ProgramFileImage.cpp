/*
 * Builds the bytes of a test program file in memory and writes them to a directory. The
 * constructor fills the image with a pattern, then the placing functions overwrite slots; they go
 * through put, which turns a DataArea offset into a file offset and checks the end. Only what was
 * placed before write reaches the disk. The free functions make picture data and a palette to
 * place.
 */
#include "support/ProgramFileImage.h"

#include <fstream>
#include <stdexcept>

#include "data/DataArea.h"

namespace zx::testing {

ProgramFileImage::ProgramFileImage() : bytes_(data::DataAreaBase + data::DataAreaSize) {
    for (std::uint32_t i = 0; i < bytes_.size(); ++i) {
        bytes_[i] = PatternByte(i);
    }
}

std::uint8_t ProgramFileImage::PatternByte(std::uint32_t fileOffset) {
    // The product alone repeats every 256 bytes; the shifted terms tell the blocks apart. Offset 0
    // gives 00h, offset 100h gives 01h.
    return static_cast<std::uint8_t>((fileOffset * 7u) ^ (fileOffset >> 8) ^ (fileOffset >> 16));
}

void ProgramFileImage::put(std::uint32_t dataAreaOffset, const std::vector<std::uint8_t>& data) {
    const std::size_t at = data::DataAreaBase + dataAreaOffset;
    // Data may end exactly at the last byte. The check comes before the copy, so a throw leaves
    // the image unchanged.
    if (at + data.size() > bytes_.size()) {
        throw std::out_of_range("test data past the end of the DataArea");
    }
    std::copy(data.begin(), data.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
}

void ProgramFileImage::putPcx(std::uint32_t pcxOffset, const std::vector<std::uint8_t>& encoded) {
    // Only the data after the header is placed; the header bytes keep what they held.
    put(pcxOffset + data::PcxHeaderSize, encoded);
}

void ProgramFileImage::putPalette(std::uint32_t paletteOffset,
                                  const std::vector<std::uint8_t>& palette) {
    put(paletteOffset, palette);
}

void ProgramFileImage::putArticleText(std::uint32_t blobOffset,
                                      const std::vector<std::uint8_t>& scrambled) {
    put(data::ArticleBlobOffset + blobOffset, scrambled);
}

void ProgramFileImage::write(const std::filesystem::path& directory) const {
    std::ofstream out(directory / data::ProgramFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes_.data()),
              static_cast<std::streamsize>(bytes_.size()));
    // One check covers opening too: a stream that failed to open stays failed through the write.
    if (!out) {
        throw std::runtime_error("can't write the test ZANDREX.EXE");
    }
}

std::vector<std::uint8_t> EncodePcxLines(const std::vector<std::uint8_t>& pixels,
                                         std::size_t lineBytes) {
    std::vector<std::uint8_t> out;
    // lineBytes must be above 0, or the condition stays true for non-empty input. A last line may
    // be short.
    for (std::size_t line = 0; line * lineBytes < pixels.size(); ++line) {
        const std::size_t begin = line * lineBytes;
        const std::size_t end = std::min(begin + lineBytes, pixels.size());
        for (std::size_t i = begin; i < end;) {
            std::size_t run = 1;
            while (i + run < end && run < 63 && pixels[i + run] == pixels[i]) {
                ++run;
            }
            // C0h marks a count byte, so a lone value from C0h up needs a count as well: C5h
            // becomes C1 C5. Of 100 equal pixels, 63 become FF and the value, the other 37 E5 and
            // the value.
            if (run == 1 && pixels[i] < 0xC0) {
                out.push_back(pixels[i]);
            } else {
                out.push_back(static_cast<std::uint8_t>(0xC0 | run));
                out.push_back(pixels[i]);
            }
            i += run;
        }
    }
    return out;
}

std::vector<std::uint8_t> DistinctPalette() {
    std::vector<std::uint8_t> palette(768);
    for (std::size_t i = 0; i < 256; ++i) {
        palette[i * 3 + 0] = static_cast<std::uint8_t>(i);
        palette[i * 3 + 1] = static_cast<std::uint8_t>(255 - i);
        palette[i * 3 + 2] = static_cast<std::uint8_t>(i ^ 0x5A);
    }
    return palette;
}

}  // namespace zx::testing
