#pragma once

// The shape of the reader's index tables, the same in every issue: a
// contents line, an article record and a contents page's record. The issue's
// own counts are in IssueTables.h. Multi-byte values are little-endian, as
// the tables are stored.

#include <cstdint>

namespace zx::data {

inline constexpr std::uint8_t ContentsLineLength = 67;  // kind, 64 characters, CR, LF
inline constexpr std::uint8_t ArticleRecordSize = 108;  // offset and 26 page lengths, 32 bits each
inline constexpr std::uint8_t PageLengthSlots = 26;

// One contents page: its number of lines and of selectable entries.
struct ContentsPageRecord {
    std::uint8_t lines;
    std::uint8_t entries;
};

}  // namespace zx::data
