#include "Edition.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "ArticleText.h"
#include "Charset.h"
#include "PcxEncoder.h"
#include "PictureRules.h"
#include "data/DataArea.h"
#include "data/IndexLookup.h"
#include "data/IssueTables.h"
#include "machine/ScreenCapture.h"
#include "text/TextLine.h"
#include "text/TextState.h"

namespace zx::edition {
namespace {

constexpr std::uint8_t LineEnd = 0x0D;
constexpr std::uint8_t EndOfText = 0xFF;
constexpr int ContentsColumns = 64;

// The ColourTable slot of each Colour, in the Colour's order.
constexpr int ColourSlots[ColourCount] = {text::NormalTextSlot, 0, 1, text::BrightTextSlot, 5, 6, 7,
                                          text::TagSlot};

// The colour a colour code selects, as the reader's line renderer maps it.
std::optional<Colour> ColourOfCode(std::uint8_t code) {
    const int slot = text::ColourSlotOf(code);
    for (int colour = 0; slot >= 0 && colour < ColourCount; ++colour) {
        if (ColourSlots[colour] == slot) {
            return static_cast<Colour>(colour);
        }
    }
    return std::nullopt;
}

std::string HexByte(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", value);
    return text;
}

void Append(TextLine& line, Colour colour, char32_t c) {
    if (line.runs.empty() || line.runs.back().colour != colour) {
        line.runs.push_back({colour, {}});
    }
    line.runs.back().text.push_back(c);
}

// Spaces draw nothing, so those at a line's end (the padding of a full page)
// are dropped, with the runs they leave empty.
void TrimEnd(TextLine& line) {
    while (!line.runs.empty()) {
        auto& text = line.runs.back().text;
        while (!text.empty() && text.back() == U' ') {
            text.pop_back();
        }
        if (!text.empty()) {
            return;
        }
        line.runs.pop_back();
    }
}

std::u32string Trimmed(std::u32string text, char32_t c) {
    const auto first = text.find_first_not_of(c);
    if (first == std::u32string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(c) - first + 1);
}

// A screen colour from a PCX palette component: what the reader loads into
// the 6-bit DAC, shown as 8 bits the way the reader's screenshots do.
png::Palette ScreenPalette(const std::uint8_t* pcxPalette) {
    png::Palette palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const std::uint8_t* entry = pcxPalette + 3 * i;
        palette[i] = {machine::ScaleDacComponent(static_cast<std::uint8_t>(entry[0] >> 2)),
                      machine::ScaleDacComponent(static_cast<std::uint8_t>(entry[1] >> 2)),
                      machine::ScaleDacComponent(static_cast<std::uint8_t>(entry[2] >> 2))};
    }
    return palette;
}

png::Palette ScreenPalette(const png::Palette& pcxPalette) {
    std::vector<std::uint8_t> bytes;
    for (const auto& entry : pcxPalette) {
        bytes.insert(bytes.end(), {entry.red, entry.green, entry.blue});
    }
    return ScreenPalette(bytes.data());
}

// The picture slots where this issue's layout puts them.
std::array<pack::PictureSlot, pack::PictureCount> IssueSlots() {
    pack::DataAreaPlan plan;
    plan.pictures = {{{data::TitlePictureOffset, data::TitlePictureSize},
                      {data::MainPictureOffset, data::MainPictureSize},
                      {data::WatermarkMaskOffset, data::WatermarkMaskSize},
                      {data::FirstFarewellOffset, data::FirstFarewellSize},
                      {data::SecondFarewellOffset, data::SecondFarewellSize}}};
    plan.articleBlobOffset = data::ArticleBlobOffset;
    plan.articleBlobSize = data::ArticleBlobSize;
    plan.dataAreaSize = data::DataAreaSize;
    return pack::PictureSlots(plan);
}

pack::PictureSlot Slot(std::uint32_t offset) {
    const auto slots = IssueSlots();
    for (const auto& slot : slots) {
        if (slot.offset == offset) {
            return slot;
        }
    }
    return slots.front();
}

// The PCX file of a slot: header and palette marker as the reader's files
// have them. Gives why not, or nothing.
std::optional<std::string> CheckPcx(const std::uint8_t* pcx, const pack::PictureSlot& slot) {
    if (const auto mismatch = pack::PcxHeaderMismatch(pcx, slot.shape)) {
        return std::string("the ") + slot.name + " picture has no PCX header of " +
               std::to_string(slot.shape.width) + "x" + std::to_string(slot.shape.height) +
               " pixels: " + *mismatch;
    }
    if (pcx[slot.size - data::PcxPaletteSize - 1] != pack::PcxPaletteMarker) {
        return std::string("the ") + slot.name + " picture has no palette after its pixels";
    }
    return std::nullopt;
}

}  // namespace

const char* ColourName(Colour colour) {
    constexpr const char* Names[ColourCount] = {"normal", "cyan",   "green", "white",
                                                "teal",   "yellow", "red",   "tag"};
    return Names[static_cast<int>(colour)];
}

std::uint8_t PaletteIndexOf(Colour colour) {
    return text::ColourTable[ColourSlots[static_cast<int>(colour)]];
}

std::u32string TextLine::Plain() const {
    std::u32string text;
    for (const auto& run : runs) {
        text += run.text;
    }
    return text;
}

std::string Utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        out += pack::EncodeUtf8(c);
    }
    return out;
}

bool ReadArticlePages(int number, const std::uint8_t* bytes, std::size_t size, Article& article,
                      std::string& error) {
    const auto n = static_cast<std::uint8_t>(number);
    article.number = number;
    article.pages.clear();
    for (int page = 1; page <= data::ArticlePageCountOf(n); ++page) {
        std::size_t at = data::ArticlePageStart(n, static_cast<std::uint8_t>(page));
        TextPage lines;
        Colour colour = Colour::Normal;  // each page starts in the normal colour
        bool ended = at >= size;
        while (!ended && lines.size() < pack::PageLines) {
            TextLine line;
            bool tagReset = false;  // a "]" was drawn: the normal colour from the next byte
            for (;;) {
                if (at >= size) {
                    ended = true;
                    break;
                }
                const std::uint8_t code = bytes[at++];
                if (tagReset) {
                    colour = Colour::Normal;
                    tagReset = false;
                }
                if (code == EndOfText) {
                    ended = true;
                    break;
                }
                if (code == LineEnd) {
                    ++at;  // the line feed, whatever its value
                    break;
                }
                if (const auto selected = ColourOfCode(code)) {
                    colour = *selected;
                    continue;
                }
                const auto character = pack::CodePointFor(code);
                if (!character) {
                    error = "article " + std::to_string(number) + " page " + std::to_string(page) +
                            " line " + std::to_string(lines.size() + 1) + ": byte " +
                            HexByte(code) + " is no character of the font";
                    return false;
                }
                if (code == '[') {
                    colour = Colour::Tag;
                } else if (code == ']') {
                    tagReset = true;
                }
                Append(line, colour, *character);
            }
            TrimEnd(line);
            // A page that ends in FFh right after a line end has no line there.
            if (!(ended && line.runs.empty())) {
                lines.push_back(std::move(line));
            }
        }
        article.pages.push_back(std::move(lines));
    }
    return true;
}

std::vector<std::vector<ContentsEntry>> ReadContents() {
    std::vector<std::vector<ContentsEntry>> pages;
    for (std::uint8_t page = 1; page <= data::ContentsPageCount; ++page) {
        std::vector<ContentsEntry> lines(data::ContentsPageLines(page));
        const std::uint16_t first = data::ContentsPageFirstLine(page);
        for (std::size_t row = 0; row < lines.size(); ++row) {
            const std::uint8_t* text =
                &data::ContentsText[(first + row) * data::ContentsLineLength];
            ContentsEntry& entry = lines[row];
            entry.colour = ColourOfCode(text[0]).value_or(Colour::Normal);
            for (int column = 1; column <= ContentsColumns; ++column) {
                entry.line.push_back(pack::CodePointFor(text[column]).value_or(U'\uFFFD'));
            }
            entry.line.erase(entry.line.find_last_not_of(U' ') + 1);
            if (entry.line.empty()) {
                entry.kind = ContentsKind::Empty;
            } else if (entry.line.rfind(U"  -", 0) == 0) {
                entry.kind = ContentsKind::Subheading;
                entry.name = Trimmed(Trimmed(entry.line, U' ').substr(1), U'-');
            } else {
                entry.kind = ContentsKind::Heading;
                entry.name = Trimmed(entry.line, U'=');
                std::replace(entry.name.begin(), entry.name.end(), U'=', U' ');
            }
        }
        for (std::uint8_t e = 1; e <= data::ContentsPageEntries(page); ++e) {
            ContentsEntry& entry = lines.at(data::EntryLineIndex(page, e));
            entry.kind = ContentsKind::Entry;
            entry.article = data::ArticleNumberOf(page, e);
            const auto open = entry.line.rfind(U'[');
            entry.tag = open == std::u32string::npos ? U"" : entry.line.substr(open);
            entry.name = Trimmed(entry.line.substr(0, open), U'.');
            entry.name.erase(entry.name.find_last_not_of(U' ') + 1);
        }
        pages.push_back(std::move(lines));
    }
    return pages;
}

namespace {

const ContentsEntry* EntryOf(int article) {
    static const auto contents = ReadContents();
    for (const auto& page : contents) {
        for (const auto& entry : page) {
            if (entry.kind == ContentsKind::Entry && entry.article == article) {
                return &entry;
            }
        }
    }
    return nullptr;
}

}  // namespace

std::u32string ArticleTitle(int article) {
    const ContentsEntry* entry = EntryOf(article);
    return entry ? entry->name : std::u32string{};
}

std::u32string ArticleTag(int article) {
    const ContentsEntry* entry = EntryOf(article);
    return entry ? entry->tag : std::u32string{};
}

std::size_t IssueFileSize() {
    return std::size_t{data::DataAreaBase} + data::DataAreaSize;
}

std::string IssueSizeFault(std::uintmax_t size) {
    return "it has " + std::to_string(size) + " bytes, where the issue this tool was built for " +
           "has " + std::to_string(IssueFileSize());
}

bool ReadIssueEdition(const std::vector<std::uint8_t>& file, Edition& edition, std::string& error) {
    if (file.size() != IssueFileSize()) {
        error = IssueSizeFault(file.size());
        return false;
    }
    if (file[0] != 'M' || file[1] != 'Z') {
        error = "it is no DOS program (no MZ header)";
        return false;
    }
    const std::uint8_t* area = file.data() + data::DataAreaBase;
    for (const std::uint32_t offset : {data::TitlePictureOffset, data::MainPictureOffset}) {
        if (const auto why = CheckPcx(area + offset, Slot(offset))) {
            error = *why;
            return false;
        }
    }
    const auto& title = Slot(data::TitlePictureOffset);
    png::IndexedImage image;
    image.width = title.shape.width;
    image.height = title.shape.height;
    std::string why;
    if (!pack::DecodePcxData(area + title.offset + data::PcxHeaderSize, title.DataSize(),
                             title.shape, image.pixels, why)) {
        error = "the title picture does not decode: " + why;
        return false;
    }
    image.palette = ScreenPalette(area + title.offset + title.size - data::PcxPaletteSize);
    const auto& main = Slot(data::MainPictureOffset);
    edition.palette = ScreenPalette(area + main.offset + main.size - data::PcxPaletteSize);
    edition.title = std::move(image);

    // The articles as the reader reads them: from each one's offset, a
    // ReadBuffer's worth or what the blob has left.
    const std::uint8_t* blob = area + data::ArticleBlobOffset;
    edition.articles.clear();
    for (int a = 1; a <= data::ArticleCount; ++a) {
        const std::uint32_t offset = data::ArticleOffsetOf(static_cast<std::uint8_t>(a));
        const std::size_t size =
            std::min<std::size_t>(data::ReadBufferSize, data::ArticleBlobSize - offset);
        std::vector<std::uint8_t> text(blob + offset, blob + offset + size);
        for (auto& byte : text) {
            byte = static_cast<std::uint8_t>(byte ^ data::ScrambleKey);
        }
        Article article;
        if (!ReadArticlePages(a, text.data(), text.size(), article, why)) {
            error = "its article text is not this issue's: " + why;
            return false;
        }
        edition.articles.push_back(std::move(article));
    }
    edition.contents = ReadContents();
    return true;
}

bool ReadSavedArticle(const std::string& fileName, const std::vector<std::uint8_t>& file,
                      Edition& edition, std::string& error) {
    std::string name = std::filesystem::path(fileName).filename().string();
    for (char& c : name) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    const bool digits =
        name.size() == 12 && name[6] >= '0' && name[6] <= '9' && name[7] >= '0' && name[7] <= '9';
    const int number = digits ? (name[6] - '0') * 10 + (name[7] - '0') : 0;
    if (!digits || name.compare(0, 6, "CIKK_0") != 0 || name.compare(8, 4, ".ZX1") != 0 ||
        number < 1 || number > data::ArticleCount) {
        error = "its name is not that of a saved article, CIKK_001.ZX1 to CIKK_0" +
                std::to_string(data::ArticleCount) + ".ZX1, which tells the article";
        return false;
    }
    const std::uint16_t length = data::SaveLengthOf(static_cast<std::uint8_t>(number));
    if (file.size() != length) {
        error = "it has " + std::to_string(file.size()) + " bytes, where a save of article " +
                std::to_string(number) + " has " + std::to_string(length);
        return false;
    }
    Article article;
    std::string why;
    if (!ReadArticlePages(number, file.data(), file.size(), article, why)) {
        error = "it is not a saved article of this issue: " + why;
        return false;
    }
    edition.contents.clear();
    edition.title.reset();
    edition.articles = {std::move(article)};
    // No pictures in a save: the text colours the main picture must have.
    edition.palette = ScreenPalette(pack::BlankPicture(Slot(data::MainPictureOffset)).palette);
    return true;
}

}  // namespace zx::edition
