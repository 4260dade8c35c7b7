/*
 * Loads glyphs drawn as text into one byte per row, and answers whether a given dot is set.
 * FontCodes is the other half: it turns UTF-8 text into the codes that index those glyphs.
 */
#include "ScreenFontArt.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace zxart {

// Lines outside a glyph block are skipped. Codes the file does not define keep their zeroed rows
// and so come out blank; after a failure, glyphs already read stay in place.
bool ScreenFontArt::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "zxart: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.rfind("glyph ", 0) != 0) {
            continue;
        }
        const unsigned long code = std::stoul(line.substr(6, 4), nullptr, 16);
        if (code > 0xFF) {
            std::fprintf(stderr, "zxart: %s:%d: bad code\n", path.c_str(), lineNumber);
            return false;
        }
        for (int r = 0; r < 16; ++r) {
            if (!std::getline(in, line) || line.size() < 8) {
                std::fprintf(stderr, "zxart: %s:%d: short glyph\n", path.c_str(), lineNumber);
                return false;
            }
            std::uint8_t bits = 0;
            for (int c = 0; c < 8; ++c) {
                if (line[static_cast<std::size_t>(c)] == '#') {
                    // The leftmost column is the top bit, matching the mask in ink: "#......#"
                    // becomes 81h.
                    bits = static_cast<std::uint8_t>(bits | (0x80u >> c));
                }
            }
            rows_[code][static_cast<std::size_t>(r)] = bits;
        }
    }
    return true;
}

// Positions outside the 8 x 16 cell count as blank, so callers may probe past its edges.
bool ScreenFontArt::ink(std::uint8_t code, int row, int column) const {
    if (row < 0 || row > 15 || column < 0 || column > 7) {
        return false;
    }
    return (rows_[code][static_cast<std::size_t>(row)] & (0x80u >> column)) != 0;
}

std::vector<std::uint8_t> FontCodes(const std::string& utf8) {
    static const std::map<char32_t, std::uint8_t> accented = {
        {U'Ç', 0x80}, {U'ü', 0x81}, {U'é', 0x82}, {U'Í', 0x8C}, {U'Á', 0x8F}, {U'É', 0x90},
        {U'Æ', 0x92}, {U'ő', 0x93}, {U'ö', 0x94}, {U'Ó', 0x95}, {U'ű', 0x96}, {U'Ú', 0x97},
        {U'Ű', 0x98}, {U'Ö', 0x99}, {U'Ü', 0x9A}, {U'á', 0xA0}, {U'í', 0xA1}, {U'ó', 0xA2},
        {U'ú', 0xA3}, {U'Ő', 0xA7}, {U'⌂', 0x7F}, {U'█', 0xDB}, {U'▄', 0xDC}, {U'▀', 0xDF},
    };
    std::vector<std::uint8_t> codes;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t cp = lead;
        std::size_t length = 1;
        // The lead byte gives the length and the first bits. For é, C3h A9h, it leaves 3; adding
        // the six bits 29h gives E9h, which the table maps to 82h.
        if (lead >= 0xF0) {
            length = 4;
            cp = lead & 0x07u;
        } else if (lead >= 0xE0) {
            length = 3;
            cp = lead & 0x0Fu;
        } else if (lead >= 0xC0) {
            length = 2;
            cp = lead & 0x1Fu;
        }
        // A sequence cut off by the end of the text uses just the bytes that are there.
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        i += length;
        if (cp >= 0x20 && cp < 0x7F) {
            codes.push_back(static_cast<std::uint8_t>(cp));
        } else if (auto it = accented.find(cp); it != accented.end()) {
            codes.push_back(it->second);
        } else {
            // Unknown characters, control codes and stray continuation bytes still yield one code
            // each, so later characters keep their columns.
            codes.push_back('?');
        }
    }
    return codes;
}

}  // namespace zxart
