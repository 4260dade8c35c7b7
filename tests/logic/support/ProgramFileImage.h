#pragma once

// A ZANDREX.EXE for tests: an executable part of DataAreaBase bytes and a
// DataArea of exactly its size, with test pictures and text placed in its
// slots. Bytes not placed follow a fixed pattern, so a read at the wrong
// offset shows.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zx::testing {

class ProgramFileImage {
  public:
    ProgramFileImage();

    // The pattern byte at a file offset.
    static std::uint8_t PatternByte(std::uint32_t fileOffset);

    std::vector<std::uint8_t>& bytes() { return bytes_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // Writes at a DataArea offset.
    void put(std::uint32_t dataAreaOffset, const std::vector<std::uint8_t>& data);

    // Places encoded pixel data at the PCX file's offset + 128 and a palette
    // at the palette offset.
    void putPcx(std::uint32_t pcxOffset, const std::vector<std::uint8_t>& encoded);
    void putPalette(std::uint32_t paletteOffset, const std::vector<std::uint8_t>& palette);

    // Places article text (already scrambled) at an offset in the ArticleBlob.
    void putArticleText(std::uint32_t blobOffset, const std::vector<std::uint8_t>& scrambled);

    void write(const std::filesystem::path& directory) const;

  private:
    std::vector<std::uint8_t> bytes_;
};

// Run-length encodes 8-bit pixels the PCX way, line by line, runs never
// crossing a line: maximal runs of up to 63, single pixels below C0h as
// themselves.
std::vector<std::uint8_t> EncodePcxLines(const std::vector<std::uint8_t>& pixels,
                                         std::size_t lineBytes);

// A palette whose entry i is (i, 255 - i, i ^ 0x5A): every component differs.
std::vector<std::uint8_t> DistinctPalette();

}  // namespace zx::testing
