#include "Charset.h"

#include <iomanip>
#include <iterator>
#include <sstream>

namespace zx::pack {
namespace {

struct Mapping {
    char32_t codePoint;
    std::uint8_t code;
};

// Everything outside ASCII 20h..7Eh. The Hungarian letters have codes of
// their own; B0h..DFh are the shade, box and block characters at their
// code page 437 places.
constexpr Mapping NonAscii[] = {
    {0x2302, 0x7F},  // house
    {0x00C7, 0x80},  // Ç
    {0x00FC, 0x81},  // ü
    {0x00E9, 0x82},  // é
    {0x00CD, 0x8C},  // Í
    {0x00C1, 0x8F},  // Á
    {0x00C9, 0x90},  // É
    {0x00C6, 0x92},  // Æ
    {0x0151, 0x93},  // ő
    {0x00F6, 0x94},  // ö
    {0x00D3, 0x95},  // Ó
    {0x0171, 0x96},  // ű
    {0x00DA, 0x97},  // Ú
    {0x0170, 0x98},  // Ű
    {0x00D6, 0x99},  // Ö
    {0x00DC, 0x9A},  // Ü
    {0x00E1, 0xA0},  // á
    {0x00ED, 0xA1},  // í
    {0x00F3, 0xA2},  // ó
    {0x00FA, 0xA3},  // ú
    {0x0150, 0xA7},  // Ő
    {0x00BF, 0xA8},  // ¿
    {0x2310, 0xA9},  // ⌐
    {0x00AC, 0xAA},  // ¬
    {0x00BD, 0xAB},  // ½
    {0x00BC, 0xAC},  // ¼
    {0x00A1, 0xAD},  // ¡
    {0x00AB, 0xAE},  // «
    {0x00BB, 0xAF},  // »
    {0x2591, 0xB0},  // ░
    {0x2592, 0xB1},  // ▒
    {0x2593, 0xB2},  // ▓
    {0x2502, 0xB3},  // │
    {0x2524, 0xB4},  // ┤
    {0x2561, 0xB5},  // ╡
    {0x2562, 0xB6},  // ╢
    {0x2556, 0xB7},  // ╖
    {0x2555, 0xB8},  // ╕
    {0x2563, 0xB9},  // ╣
    {0x2551, 0xBA},  // ║
    {0x2557, 0xBB},  // ╗
    {0x255D, 0xBC},  // ╝
    {0x255C, 0xBD},  // ╜
    {0x255B, 0xBE},  // ╛
    {0x2510, 0xBF},  // ┐
    {0x2514, 0xC0},  // └
    {0x2534, 0xC1},  // ┴
    {0x252C, 0xC2},  // ┬
    {0x251C, 0xC3},  // ├
    {0x2500, 0xC4},  // ─
    {0x253C, 0xC5},  // ┼
    {0x255E, 0xC6},  // ╞
    {0x255F, 0xC7},  // ╟
    {0x255A, 0xC8},  // ╚
    {0x2554, 0xC9},  // ╔
    {0x2569, 0xCA},  // ╩
    {0x2566, 0xCB},  // ╦
    {0x2560, 0xCC},  // ╠
    {0x2550, 0xCD},  // ═
    {0x256C, 0xCE},  // ╬
    {0x2567, 0xCF},  // ╧
    {0x2568, 0xD0},  // ╨
    {0x2564, 0xD1},  // ╤
    {0x2565, 0xD2},  // ╥
    {0x2559, 0xD3},  // ╙
    {0x2558, 0xD4},  // ╘
    {0x2552, 0xD5},  // ╒
    {0x2553, 0xD6},  // ╓
    {0x256B, 0xD7},  // ╫
    {0x256A, 0xD8},  // ╪
    {0x2518, 0xD9},  // ┘
    {0x250C, 0xDA},  // ┌
    {0x2588, 0xDB},  // █
    {0x2584, 0xDC},  // ▄
    {0x258C, 0xDD},  // ▌
    {0x2590, 0xDE},  // ▐
    {0x2580, 0xDF},  // ▀
};
static_assert(std::size(NonAscii) == 29 + 48, "7Fh..AFh less the empty glyphs, and B0h..DFh");

}  // namespace

std::optional<std::uint8_t> FontCodeFor(char32_t codePoint) {
    if (codePoint >= 0x20 && codePoint <= 0x7E) {
        return static_cast<std::uint8_t>(codePoint);
    }
    for (const auto& mapping : NonAscii) {
        if (mapping.codePoint == codePoint) {
            return mapping.code;
        }
    }
    return std::nullopt;
}

std::optional<char32_t> CodePointFor(std::uint8_t code) {
    if (code >= 0x20 && code <= 0x7E) {
        return char32_t{code};
    }
    for (const auto& mapping : NonAscii) {
        if (mapping.code == code) {
            return mapping.codePoint;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1Fu;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0Fu;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07u;
            minimum = 0x10000;
        } else {
            return out.size();
        }
        if (i + length > text.size()) {
            return out.size();
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return out.size();
            }
            value = (value << 6) | (next & 0x3Fu);
        }
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return out.size();
        }
        out.push_back(value);
        i += length;
    }
    return std::nullopt;
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string DescribeCharacter(char32_t codePoint) {
    std::ostringstream out;
    if (codePoint >= 0x20 && codePoint != 0x7F) {
        out << '\'' << EncodeUtf8(codePoint) << "' ";
    }
    out << "(U+" << std::uppercase << std::hex << std::setw(4) << std::setfill('0')
        << static_cast<unsigned>(codePoint) << ')';
    return out.str();
}

}  // namespace zx::pack
