#include "IssueChecker.h"

#include <string>

#include "ArticleLayout.h"
#include "ArticleText.h"
#include "ExeWriter.h"
#include "PictureRules.h"
#include "data/DataAreaFormat.h"
#include "platform/LittleEndian.h"

namespace zx::pack {
namespace {

bool IsTextCode(std::uint8_t code) {
    return code == 0x0B || (code >= 0x0E && code <= 0x13) || (code >= 0x20 && code <= 0xDF);
}

bool IsColourCode(std::uint8_t code) {
    return code == 0x0B || (code >= 0x0E && code <= 0x13);
}

void CheckPictureSlot(const std::uint8_t* area, const PictureSlot& slot, Diagnostics& diagnostics) {
    const std::uint8_t* pcx = area + slot.offset;
    const std::string where = Cat("picture ", slot.name, " at DataArea ", Hex(slot.offset, 5));
    const auto fail = [&](const std::string& message) {
        diagnostics.Error(Cat(where, ": ", message));
    };
    const auto& shape = slot.shape;
    if (const auto mismatch = PcxHeaderMismatch(pcx, shape)) {
        fail(*mismatch);
        return;
    }
    const std::uint32_t dataSize = slot.DataSize();
    if (pcx[PcxHeaderBytes + dataSize] != PcxPaletteMarker) {
        fail(Cat("no palette marker 0Ch at ", Hex(slot.offset + PcxHeaderBytes + dataSize, 5)));
    }
    std::vector<std::uint8_t> lines;
    std::string error;
    if (!DecodePcxData(pcx + PcxHeaderBytes, dataSize, shape, lines, error)) {
        fail(error);
        return;
    }
    if (slot.runCountAtFirstFill &&
        !IsRunCountByte(pcx + PcxHeaderBytes, dataSize, FirstFillLastByte())) {
        fail(Cat("byte ", FirstFillLastByte(),
                 " of the pixel data, the last of the first 35,000-byte fill, is not a run's "
                 "count byte"));
    }
    png::IndexedImage image;
    image.width = shape.width;
    image.height = shape.height;
    const auto stride = static_cast<std::size_t>(shape.bytesPerLine);
    for (std::size_t y = 0; y < static_cast<std::size_t>(shape.height); ++y) {
        for (std::size_t x = 0; x < stride; ++x) {
            const auto value = lines[y * stride + x];
            if (x < static_cast<std::size_t>(shape.width)) {
                image.pixels.push_back(value);
            } else if (value != 0) {
                fail(Cat("pad byte of line ", y, " is ", Hex(value), ", not 0"));
                return;
            }
        }
    }
    const std::uint8_t* palette = pcx + slot.size - data::PcxPaletteSize;
    for (std::size_t i = 0; i < 256; ++i) {
        image.palette[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
    }
    CheckPicture(slot, image, where, diagnostics);
}

// Checks one page of descrambled text: lines of codes ending in 0Dh 0Ah, at
// most 64 characters, at most 35 lines, and an FFh where the page is short or
// the last, followed by spaces only.
void CheckPage(const std::uint8_t* page, std::size_t length, bool last, const std::string& where,
               Diagnostics& diagnostics) {
    std::size_t at = 0;
    int lines = 0;
    while (at < length) {
        if (lines == PageLines && !last) {
            diagnostics.Error(Cat(where, ": ", length - at, " bytes after its 35th line"));
            return;
        }
        if (page[at] == EndOfText) {
            for (std::size_t k = at + 1; k < length; ++k) {
                if (page[k] != ' ') {
                    diagnostics.Error(Cat(where, ": byte ", Hex(page[k]), " at ", k,
                                          " after the page's FFh (only spaces may follow)"));
                    return;
                }
            }
            return;
        }
        if (lines == PageLines) {
            diagnostics.Error(Cat(where, ": the last page has no FFh after its 35th line"));
            return;
        }
        int width = 0;
        while (at < length && page[at] != LineEnd && page[at] != EndOfText) {
            if (!IsTextCode(page[at])) {
                diagnostics.Error(Cat(where, ": code ", Hex(page[at]), " at ", at,
                                      " is neither a character nor a colour"));
                return;
            }
            width += IsColourCode(page[at]) ? 0 : 1;
            ++at;
        }
        if (width > LineWidth) {
            diagnostics.Error(Cat(where, ": line ", lines + 1, " has ", width, " characters"));
            return;
        }
        if (at < length && page[at] == EndOfText) {
            diagnostics.Error(Cat(where, ": FFh inside line ", lines + 1));
            return;
        }
        if (at + 1 >= length || page[at + 1] != LineFeed) {
            diagnostics.Error(Cat(where, ": line ", lines + 1, " does not end in 0Dh 0Ah"));
            return;
        }
        at += 2;
        ++lines;
    }
    if (last || lines < PageLines) {
        diagnostics.Error(Cat(where, ": ", lines, " lines and no FFh at its end"));
    }
}

void CheckArticles(const std::uint8_t* area, const Manifest& manifest, const IssueTables& tables,
                   Diagnostics& diagnostics) {
    const std::uint8_t* blob = area + tables.layout.articleBlobOffset;
    const auto offsets = ArticleOffsets(manifest);
    if (tables.articleOffsets != offsets || tables.pageLengths.size() != offsets.size() ||
        tables.pageCounts.size() != offsets.size() || tables.saveLengths.size() != offsets.size()) {
        diagnostics.Error(
            "the tables' article offsets do not follow the manifest's stored lengths");
        return;
    }
    if (tables.scrambleKey != manifest.scrambleKey) {
        diagnostics.Error(Cat("the tables' scramble key ", Hex(tables.scrambleKey),
                              " is not the manifest's ", Hex(manifest.scrambleKey)));
        return;
    }
    for (std::size_t a = 0; a < manifest.articles.size(); ++a) {
        const auto& entry = manifest.articles[a];
        const std::string article = Cat("article ", entry.number);
        const auto& lengths = tables.pageLengths[a];
        const int pages = entry.pages.value();
        if (tables.pageCounts[a] != pages || tables.saveLengths[a] != entry.save.value() ||
            lengths.size() + 1 != static_cast<std::size_t>(pages)) {
            diagnostics.Error(Cat(article,
                                  ": the tables' page count or save length is not the "
                                  "manifest's"));
            continue;
        }
        if (!entry.pageLengths.empty() && entry.pageLengths != lengths) {
            diagnostics.Error(Cat(article, ": page lengths differ from the manifest's fixed ones"));
        }
        std::vector<std::uint8_t> text(blob + offsets[a], blob + offsets[a] + entry.stored.value());
        for (auto& byte : text) {
            byte = static_cast<std::uint8_t>(byte ^ tables.scrambleKey);
        }
        std::size_t start = 0;
        for (int p = 0; p < pages; ++p) {
            const bool last = p + 1 == pages;
            const std::size_t length = last ? text.size() - std::min(start, text.size())
                                            : lengths[static_cast<std::size_t>(p)];
            const std::string where = Cat(article, " page ", p + 1);
            if (start + length > text.size() || start >= data::ReadBufferSize) {
                diagnostics.Error(Cat(where, ": runs past the article's stored length"));
                break;
            }
            CheckPage(text.data() + start, length, last, where, diagnostics);
            start += length;
        }
    }
}

}  // namespace

bool CheckIssueFile(const std::vector<std::uint8_t>& file, const Manifest& manifest,
                    const IssueTables& tables, Diagnostics& diagnostics) {
    const std::size_t expected = std::size_t{manifest.dataAreaBase} + tables.layout.dataAreaSize;
    if (file.size() != expected) {
        diagnostics.Error(
            Cat("the file has ", file.size(), " bytes, an issue file has ", expected));
        return false;
    }
    const std::size_t before = diagnostics.Errors().size();
    std::string why;
    if (!CheckExecutablePart(file, manifest.dataAreaBase, why)) {
        diagnostics.Error(Cat("executable part: ", why));
    }
    const std::uint8_t* area = file.data() + manifest.dataAreaBase;
    auto slots = PictureSlots(tables.layout);
    for (std::size_t i = 0; i < PictureCount; ++i) {
        // Only a picture padded to a fixed size has its first fill end in a
        // run's count byte; the smallest encoding falls as it may.
        slots[i].runCountAtFirstFill &= manifest.pictureSizes[i].has_value();
        CheckPictureSlot(area, slots[i], diagnostics);
    }
    CheckArticles(area, manifest, tables, diagnostics);
    return diagnostics.Errors().size() == before;
}

}  // namespace zx::pack
