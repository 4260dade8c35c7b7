#pragma once

// The reader's index tables as the packer builds them, before they are
// written out as C++.

#include <cstdint>
#include <vector>

#include "DataAreaPlan.h"
#include "FontReader.h"

namespace zx::pack {

struct IssueTables {
    std::vector<std::uint8_t> contentsText;  // 67 bytes a line
    std::vector<std::uint8_t> pageLines;     // per contents page
    std::vector<std::uint8_t> pageEntries;
    std::vector<std::uint8_t> entryRows;
    std::vector<std::uint16_t> pageCounts;  // per article
    std::vector<std::uint16_t> saveLengths;
    std::vector<std::uint32_t> articleOffsets;
    std::vector<std::vector<std::uint32_t>> pageLengths;  // per article, pages 1 to P-1
    std::uint8_t scrambleKey = 0;
    FontTable font{};
    // Where the DataArea the tables index puts its parts.
    DataAreaPlan layout;
};

// The ArticleDirectory's bytes: per article its offset and 26 page-length
// slots, 32-bit little-endian, unused slots (the last page's too) 0.
std::vector<std::uint8_t> ArticleDirectoryBytes(const IssueTables& tables);

}  // namespace zx::pack
