#include "machine/TextScreen.h"

#include "machine/Cp437.h"

namespace zx::machine {

void TextScreen::clear() {
    for (std::size_t i = 0; i < memory_.size(); i += 2) {
        memory_[i] = ' ';
        memory_[i + 1] = DefaultAttribute;
    }
    row_ = 0;
    column_ = 0;
}

void TextScreen::lineFeed() {
    if (row_ < Rows - 1) {
        ++row_;
        return;
    }
    // The new bottom row takes the attribute of the cell under the cursor.
    const std::uint8_t fill = memory_[cell(row_, column_) + 1];
    for (int r = 1; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            memory_[cell(r - 1, c)] = memory_[cell(r, c)];
            memory_[cell(r - 1, c) + 1] = memory_[cell(r, c) + 1];
        }
    }
    for (int c = 0; c < Columns; ++c) {
        memory_[cell(Rows - 1, c)] = ' ';
        memory_[cell(Rows - 1, c) + 1] = fill;
    }
}

void TextScreen::put(std::uint8_t byte) {
    switch (byte) {
        case 0x0D:
            column_ = 0;
            return;
        case 0x0A:
            lineFeed();
            return;
        case 0x08:
            if (column_ > 0) {
                --column_;
            }
            return;
        case 0x07:
            return;
        default:
            break;
    }
    memory_[cell(row_, column_)] = byte;
    if (++column_ == Columns) {
        column_ = 0;
        lineFeed();
    }
}

std::uint8_t TextScreen::read(std::uint32_t offset) const {
    return offset < MemorySize ? memory_[offset] : 0xFF;
}

void TextScreen::write(std::uint32_t offset, std::uint8_t value) {
    if (offset < MemorySize) {
        memory_[offset] = value;
    }
}

std::uint8_t TextScreen::character(int row, int column) const {
    return inside(row, column) ? memory_[cell(row, column)] : std::uint8_t{' '};
}

std::uint8_t TextScreen::attribute(int row, int column) const {
    return inside(row, column) ? memory_[cell(row, column) + 1] : DefaultAttribute;
}

std::string TextScreen::utf8() const {
    std::string out;
    for (int r = 0; r < Rows; ++r) {
        int end = Columns;
        while (end > 0 && character(r, end - 1) == ' ') {
            --end;
        }
        for (int c = 0; c < end; ++c) {
            AppendCp437AsUtf8(out, character(r, c));
        }
        out += '\n';
    }
    return out;
}

}  // namespace zx::machine
