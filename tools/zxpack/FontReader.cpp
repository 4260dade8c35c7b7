#include "FontReader.h"

#include <charconv>
#include <vector>

#include "SourceFile.h"

namespace zx::pack {

bool IsEmptyGlyph(int code) {
    return code == 0x20 || (code >= 0x83 && code <= 0x8B) || code == 0x8D || code == 0x8E ||
           code == 0x91 || (code >= 0x9B && code <= 0x9F) || (code >= 0xA4 && code <= 0xA6);
}

bool ParseFont(std::string_view text, const std::string& fileName, bool fillMissing, FontTable& out,
               Diagnostics& diagnostics) {
    out.fill(0);
    std::vector<int> definedAt(GlyphCount, 0);
    bool ok = true;
    const auto lines = SplitLines(text);
    std::size_t i = 0;
    const auto fail = [&](std::size_t line, const std::string& message) {
        diagnostics.Error(Cat(fileName, ':', line + 1, ": ", message));
        ok = false;
    };
    while (i < lines.size()) {
        const auto line = lines[i];
        if (line.empty() || line.front() == ';' ||
            line.find_first_not_of(' ') == std::string_view::npos) {
            ++i;
            continue;
        }
        if (line.substr(0, 8) != "glyph 0x" && line.substr(0, 8) != "glyph 0X") {
            fail(i, "expected 'glyph 0xNN <name>'");
            ++i;
            continue;
        }
        const auto digits = line.substr(8, 2);
        int code = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), code, 16);
        const bool endsWell = line.size() == 10 || (line.size() > 10 && line[10] == ' ');
        if (digits.size() != 2 || result.ptr != digits.data() + 2 || !endsWell) {
            fail(i, "expected two hexadecimal digits after 'glyph 0x'");
            ++i;
            continue;
        }
        const std::size_t header = i;
        ++i;
        if (code < FirstGlyph || code > LastGlyph) {
            fail(header, Cat("glyph ", Hex(static_cast<unsigned>(code)),
                             " is outside the font's codes 0x20 to 0xDF"));
            i += GlyphRows;
            continue;
        }
        const auto index = static_cast<std::size_t>(code - FirstGlyph);
        if (definedAt[index] != 0) {
            fail(header, Cat("glyph ", Hex(static_cast<unsigned>(code)), " again (first at line ",
                             definedAt[index], ")"));
        }
        definedAt[index] = static_cast<int>(header + 1);
        bool ink = false;
        for (int row = 0; row < GlyphRows; ++row, ++i) {
            if (i >= lines.size()) {
                fail(header, Cat("glyph ", Hex(static_cast<unsigned>(code)), " has only ", row,
                                 " of its 16 rows"));
                break;
            }
            const auto bits = lines[i];
            if (bits.size() != 8 || bits.find_first_not_of("#.") != std::string_view::npos) {
                fail(i, Cat("glyph ", Hex(static_cast<unsigned>(code)), " row ", row,
                            ": expected 8 characters of '#' and '.'"));
                continue;
            }
            std::uint8_t byte = 0;
            for (int column = 0; column < 8; ++column) {
                if (bits[static_cast<std::size_t>(column)] == '#') {
                    byte = static_cast<std::uint8_t>(byte | (0x80 >> column));
                }
            }
            ink = ink || byte != 0;
            out[index * GlyphRows + static_cast<std::size_t>(row)] = byte;
        }
        if (ink && IsEmptyGlyph(code)) {
            fail(header, Cat("glyph ", Hex(static_cast<unsigned>(code)),
                             " must be empty (the code has no character)"));
        }
    }
    std::string missing;
    int missingCount = 0;
    for (int code = FirstGlyph; code <= LastGlyph; ++code) {
        if (definedAt[static_cast<std::size_t>(code - FirstGlyph)] == 0) {
            if (missingCount++ > 0) {
                missing += ' ';
            }
            missing += Hex(static_cast<unsigned>(code));
        }
    }
    if (missingCount > 0) {
        const auto message = Cat(fileName, ": ", missingCount, " glyphs missing: ", missing);
        if (fillMissing) {
            diagnostics.Warning(message + " (left empty)");
        } else {
            diagnostics.Error(message);
            ok = false;
        }
    }
    return ok;
}

}  // namespace zx::pack
