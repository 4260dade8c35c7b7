#pragma once

// The colour text screen of mode 3: 80x25 cells of character and attribute
// in the 32 KB of text memory at B800h (the shown page is its first 4,000
// bytes), the BIOS text cursor, and the teletype output that DOS print uses.

#include <array>
#include <cstdint>
#include <string>

namespace zx::machine {

class TextScreen {
  public:
    static constexpr int Rows = 25;
    static constexpr int Columns = 80;
    static constexpr std::uint32_t MemorySize = 0x8000;
    static constexpr std::uint8_t DefaultAttribute = 0x07;

    TextScreen() { clear(); }

    // Mode 3 set: every cell a space in light grey on black, cursor top left.
    void clear();

    // Teletype output of one byte at the cursor, as the BIOS does it: CR to
    // column 0, LF one row down, BS one column back, BEL ignored, anything
    // else written with the cell's attribute kept; past column 79 the cursor
    // wraps, and past row 24 the screen scrolls up one row.
    void put(std::uint8_t byte);

    std::uint8_t read(std::uint32_t offset) const;
    void write(std::uint32_t offset, std::uint8_t value);

    // Out-of-range cells read as a blank.
    std::uint8_t character(int row, int column) const;
    std::uint8_t attribute(int row, int column) const;
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }

    // The 25 rows in UTF-8, each ending in a line feed, trailing spaces trimmed.
    std::string utf8() const;

  private:
    void lineFeed();
    static bool inside(int row, int column) {
        return row >= 0 && row < Rows && column >= 0 && column < Columns;
    }
    static std::size_t cell(int row, int column) {
        return static_cast<std::size_t>(row * Columns + column) * 2;
    }

    std::array<std::uint8_t, MemorySize> memory_{};
    int row_ = 0;
    int column_ = 0;
};

}  // namespace zx::machine
