// Text drawn into the frame, compared with stored indexed PNGs under golden/.
// Set ZX_UPDATE_GOLDEN=1 to write the pictures anew (then look at them
// before committing): they change whenever the font does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/IndexLookup.h"
#include "data/IssueTables.h"
#include "machine/VirtualPc.h"
#include "png/IndexedPng.h"
#include "support/Graphics.h"
#include "text/PageCounters.h"
#include "text/TextLine.h"

namespace zx::testing {
namespace {

// A palette to look at the pictures with: the text colours of the main
// screen, their twins, and grey for everything else.
png::Palette ViewingPalette() {
    png::Palette palette;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const auto grey = static_cast<std::uint8_t>(i / 2);
        palette[i] = {grey, grey, grey};
    }
    auto set = [&](std::size_t i, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        palette[i] = {r, g, b};
    };
    set(0x00, 0x00, 0x00, 0x00);
    set(0xFF, 0x53, 0xFF, 0xFF);
    set(0xFE, 0x43, 0xFF, 0x3F);
    set(0xFD, 0x00, 0x47, 0x5F);
    set(0xFC, 0x00, 0x53, 0x9B);
    set(0xFB, 0xFF, 0xFF, 0xFF);
    set(0xFA, 0x00, 0x77, 0x5F);
    set(0xF9, 0xFF, 0xFF, 0x00);
    set(0xF8, 0xFF, 0x00, 0x00);
    set(0xF7, 0x3F, 0x3F, 0x43);
    set(0xF6, 0x00, 0x00, 0x53);
    return palette;
}

struct GoldenCase {
    const char* name;
    std::function<void(machine::VirtualPc&, screen::FrameBuffer&, text::TextState&)> draw;
};

void DrawLines(machine::VirtualPc& pc, screen::FrameBuffer& frame, text::TextState& state,
               const std::vector<std::uint8_t>& bytes, int lines) {
    text::TextCursor cursor{bytes.data(), static_cast<std::uint16_t>(bytes.size()), 0};
    for (int i = 0; i < lines && !state.EndOfText; ++i) {
        text::DrawTextLine(pc, frame, state, cursor);
    }
}

std::vector<std::uint8_t> Scrambled(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    for (const char c : text) {
        bytes.push_back(
            static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ data::ScrambleKey));
    }
    return bytes;
}

// An entry's text: the title, dots, and the tag whose "]" is the 64th character.
std::string Entry(const std::string& title, const std::string& tag) {
    return title + std::string(64 - title.size() - tag.size(), '.') + tag;
}

// Contents lines as the ContentsText holds them: kind byte, 64 characters
// (padded with spaces, "-" runs filled for a sub-heading), CR LF.
std::vector<std::uint8_t> ContentsLines(
    const std::vector<std::pair<std::uint8_t, std::string>>& lines) {
    std::vector<std::uint8_t> bytes;
    for (const auto& [kind, text] : lines) {
        std::string line = text;
        const char fill = (kind == 0x0B && line.rfind("  -", 0) == 0) ? '-' : ' ';
        line.resize(64, fill);
        bytes.push_back(kind);
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.insert(bytes.end(), {0x0D, 0x0A});
    }
    return bytes;
}

const GoldenCase GoldenCases[] = {
    {"contents_lines",
     [](machine::VirtualPc& pc, screen::FrameBuffer& frame, text::TextState& state) {
         const std::vector<std::uint8_t> page = ContentsLines({
             {0x0B, "=========================HEADING=NAME==========================="},
             {0x0E, Entry("First entry title", "[TAG]")},
             {0x0E, Entry("Second: \x8F"
                          "rv\xA1zt\x96r\x93 t\x81k\x94rf\xA3r\xA2g\x82p",
                          "[ABC]")},
             {0x20, ""},
             {0x0B, "  -Sub heading-"},
             {0x0E, Entry("Third entry", "[Z]")},
             {0x0E, ""},
             {0x0E, Entry("After the blank line", "[XY]")},
         });
         text::TextCursor cursor{page.data(), static_cast<std::uint16_t>(page.size()), 0};
         text::DrawContentsPage(pc, frame, state, cursor, 8);
     }},
    {"article_colours_and_tags",
     [](machine::VirtualPc& pc, screen::FrameBuffer& frame, text::TextState& state) {
         state.ArticleMode = true;
         state.TagColouring = true;
         state.CurrentColour = 0xFC;
         frame.Pen = screen::Point{113, 14};
         DrawLines(pc, frame, state,
                   Scrambled("Normal \x0F"
                             "cyan \x10green \x11white \x0Bteal \x12yellow \x13red\r\n"
                             "\x0E"
                             "A tag [ZED] then normal, [AB][CD] adjacent tags\r\n"
                             "\x12Yellow before [TAG]\x13 red after it\r\n"
                             "\x8F"
                             "rv\xA1zt\x96r\x93 t\x81k\x94rf\xA3r\xA2g\x82p "
                             "\x90\x8C\x95\x97\x98\x99\x9A\xA7\r\n"
                             "\xC9\xCD\xCD\xBB \xB0\xB1\xB2\xDB \xAE\xAF \xAB\xAC\r\n"
                             "\r\n"
                             "End of text in the middle\xFF of a line\r\n"
                             "never drawn\r\n"),
                   35);
     }},
    {"caption_and_counters",
     [](machine::VirtualPc& pc, screen::FrameBuffer& frame, text::TextState& state) {
         text::DrawCaption(pc, frame, state);
         text::DrawPageCounters(pc, frame, state, text::PageNumbers{2, 3, 1, 8});
     }},
    {"character_set",
     [](machine::VirtualPc& pc, screen::FrameBuffer& frame, text::TextState& state) {
         std::vector<std::uint8_t> bytes;
         for (int code = 0x20; code <= 0xDF; ++code) {
             bytes.push_back(static_cast<std::uint8_t>(code));
             if ((code & 0x1F) == 0x1F) {
                 bytes.insert(bytes.end(), {0x0D, 0x0A});
             }
         }
         state.CurrentColour = 0xFB;
         frame.Pen = screen::Point{113, 14};
         DrawLines(pc, frame, state, bytes, 6);
     }},
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

class TextGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(TextGolden, MatchesTheStoredPicture) {
    machine::VirtualPc pc;
    screen::FrameBuffer frame;
    text::TextState state;
    EnterGraphics(pc, frame);
    GetParam().draw(pc, frame, state);

    png::IndexedImage shown;
    shown.width = 640;
    shown.height = 480;
    shown.pixels.assign(pc.video().frame(), pc.video().frame() + 640 * 480);
    shown.palette = ViewingPalette();
    const std::filesystem::path path =
        std::filesystem::path(ZX_GOLDEN_DIR) / (std::string(GetParam().name) + ".png");
    const char* update = std::getenv("ZX_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::string error;
        ASSERT_TRUE(png::WriteIndexedPng(path, shown, error)) << error;
        GTEST_SKIP() << "wrote " << path;
    }
    ASSERT_TRUE(std::filesystem::exists(path))
        << path << " is missing; run with ZX_UPDATE_GOLDEN=1 to write it";
    std::string error;
    const auto read = png::ReadIndexedPng(path, error);
    ASSERT_TRUE(read) << error;
    const png::IndexedImage& golden = *read;
    ASSERT_EQ(golden.width, 640);
    ASSERT_EQ(golden.height, 480);
    int differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
        if (shown.pixels[i] != golden.pixels[i] && differing++ == 0) {
            first = i;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels differ, the first at (" << first % 640 << "," << first / 640
                            << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, TextGolden, ::testing::ValuesIn(GoldenCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace zx::testing
