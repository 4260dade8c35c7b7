// A whole issue built from a small fixture that the test writes: every
// source kind, the build, the check of what it writes, and extraction. The
// fixture's executable part is a tiny DOS program (exit with code 0) padded
// to the fixture manifest's own data-area-base, which differs from the real
// issue's: the packer, the check and extraction must follow the manifest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Files.h"
#include "FixtureIssueFile.h"
#include "IssueBuild.h"
#include "IssueChecker.h"
#include "IssueExtract.h"
#include "OutputFiles.h"
#include "PcxEncoder.h"
#include "PictureRules.h"
#include "TempDirectory.h"
#include "png/IndexedPng.h"

namespace zx::pack {
namespace {

namespace fs = std::filesystem;

using zx::testing::ReadFileBytes;

constexpr const char* Layouts[] = {"heeeeeeeee-heee-heeeeeeeeeeeseebhe",
                                   "heee-heeeeeeeeeeeeeeee-heeeeee", "he-heeeee-he"};
constexpr std::uint32_t StoredLength = 2390;  // articles 1-57; 58 takes the rest
constexpr std::uint16_t FixtureDataAreaBase = 2048;
// The pictures' fixed sizes, those of the issue in the tree.
constexpr std::uint32_t PictureSizes[] = {183910, 42866, 73955, 23389, 18665};
constexpr std::uint32_t WatermarkMaskOffset = 183910 + 42866;
constexpr std::uint32_t MainPictureOffset = 183910;
constexpr std::uint32_t ArticleBlobOffset = 183910 + 42866 + 73955 + 23389 + 18665;

int PagesOf(int article) {
    return article % 3 + 1;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

bool HasMessage(const std::vector<std::string>& messages, const std::string& part) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(part) != std::string::npos; });
}

png::IndexedImage Picture(const PictureSlot& slot, int variant) {
    png::IndexedImage image = BlankPicture(slot);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t v = 0;
            if (slot.isMask) {
                v = static_cast<std::uint8_t>((x / 8 + y / 8) % 2);
            } else if (slot.isMain) {
                const bool window = x >= 110 && x <= 633 && y >= 11 && y <= 475;
                const bool frame = window && (x == 110 || x == 633 || y == 11 || y == 475);
                v = static_cast<std::uint8_t>(frame ? 0xF9 : window ? 0 : 16 + (x / 20) % 8);
            } else if (variant == 1 && y >= 100 && y < 160) {
                // Noise, so the title's data reaches past the first 35,000-byte fill.
                v = static_cast<std::uint8_t>((x * 7 + y * 13 + x * y) % 0xB0);
            } else {
                v = static_cast<std::uint8_t>(y / 40 + variant * 20);
            }
            image.pixels[static_cast<std::size_t>(y * image.width + x)] = v;
        }
    }
    if (slot.isMain) {
        DrawButtonEdges(image, 0xF9);
    }
    for (int i = 0; i < 0xE0; ++i) {
        image.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), 0x40,
                                                      static_cast<std::uint8_t>(255 - i)};
    }
    return image;
}

class FixtureIssue : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteManifest();
        WriteContents();
        WriteFont();
        for (int n = 1; n <= 58; ++n) {
            WriteArticle(n);
        }
        fs::create_directories(dir_ / "pictures");
        int variant = 0;
        std::string error;
        for (const auto& slot : PictureSlots(DataAreaPlan{})) {
            ASSERT_TRUE(png::WriteIndexedPng(dir_ / "pictures" / slot.source,
                                             Picture(slot, ++variant), error))
                << error;
        }
    }

    void WriteManifest() {
        std::string text = "# fixture\nscramble-key 0x5A\ndata-area-base " +
                           std::to_string(FixtureDataAreaBase) +
                           "\nprogram-file FIXTURE.EXE\ntitle A fixture\ncredits credits.txt\n"
                           "closing-text bye.txt\n";
        for (std::size_t i = 0; i < PictureCount; ++i) {
            text += std::string("picture ") + PictureNames[i] + " size " +
                    std::to_string(PictureSizes[i]) + "\n";
        }
        Write(dir_ / "bye.txt", "\nBye!\n");
        Write(dir_ / "credits.txt", "One\nTwo\nThree\n");
        const int lines[] = {34, 30, 12};
        const int entries[] = {26, 25, 7};
        for (int p = 0; p < 3; ++p) {
            text += "contents-page " + std::to_string(p + 1) + " lines " +
                    std::to_string(lines[p]) + " entries " + std::to_string(entries[p]) +
                    " layout " + Layouts[p] + "\n";
        }
        for (int n = 1; n <= 58; ++n) {
            const std::uint32_t stored = n < 58 ? StoredLength : 138625 - 57 * StoredLength;
            // Article 4's save runs into article 5, as a save length may.
            const std::uint32_t save = n == 4 ? stored + 217 : stored;
            text += "article " + std::to_string(n) + " pages " + std::to_string(PagesOf(n)) +
                    " stored " + std::to_string(stored) + " save " + std::to_string(save);
            if (n == 2) {
                text += " page-lengths 900 1000";
            }
            text += "\n";
        }
        Write(dir_ / "manifest.txt", text);
    }

    void WriteContents() {
        std::string text = ";; fixture contents\n";
        int article = 1;
        for (const auto* layout : Layouts) {
            text += "@page\n";
            for (const char* kind = layout; *kind != '\0'; ++kind) {
                switch (*kind) {
                    case 'h':
                        text += "heading RÉSZ EGY\n";
                        break;
                    case 's':
                        text += "subheading Alrész\n";
                        break;
                    case 'e':
                        text += "entry Cikk " + std::to_string(article++) + " [TST]\n";
                        break;
                    case 'b':
                        text += "blank\n";
                        break;
                    default:
                        text += "spacer\n";
                }
            }
        }
        Write(dir_ / "contents.txt", text);
    }

    void WriteFont() {
        std::string text = "; fixture font\n";
        for (int code = 0x20; code <= 0xDF; ++code) {
            char header[32];
            std::snprintf(header, sizeof header, "glyph 0x%02X\n", code);
            text += header;
            const bool empty = IsEmptyGlyph(code);
            for (int row = 0; row < 16; ++row) {
                text += !empty && row == code % 16 ? "#.#.#.#.\n" : "........\n";
            }
            text += "\n";
        }
        Write(dir_ / "font" / "screenfont.txt", text);
    }

    void WriteArticle(int n) {
        std::string text = ";; fixture article\n";
        for (int p = 1; p <= PagesOf(n); ++p) {
            if (p > 1) {
                text += "@page\n";
            }
            text += "{cyan}Cikk " + std::to_string(n) + ", oldal " + std::to_string(p) +
                    "{normal}  [TST]\n\n";
            for (int line = 0; line < 5; ++line) {
                text += "Árvíztűrő tükörfúrógép, {yellow}ŐŰ{normal} és {{kapcsos}} zárójel.\n";
            }
        }
        // Formatted, not "0" + a temporary string, which GCC 12's optimiser
        // takes for an overlapping copy (-Wrestrict).
        char name[16];
        std::snprintf(name, sizeof name, "%02d.txt", n);
        Write(dir_ / "articles" / name, text);
    }

    bool Build(bool draft, IssueBuild& build, Diagnostics& diagnostics) {
        BuildOptions options;
        options.issueDir = dir_;
        options.draft = draft;
        return BuildIssue(options, build, diagnostics);
    }

    zx::testing::TempDirectory scratch_{"zxpack-fixture"};
    const fs::path dir_ = scratch_.path();
};

TEST_F(FixtureIssue, BuildsAnIssueFileThatPassesTheCheckAndExtracts) {
    IssueBuild build;
    Diagnostics diagnostics;
    ASSERT_TRUE(Build(false, build, diagnostics)) << diagnostics.Errors().front();
    EXPECT_EQ(build.manifest.dataAreaBase, FixtureDataAreaBase);
    EXPECT_EQ(build.manifest.programFile, "FIXTURE.EXE");
    EXPECT_EQ(build.manifest.closingText, "\r\nBye!");
    ASSERT_EQ(build.dataArea.size(), 481410u);
    EXPECT_EQ(build.tables.layout.articleBlobOffset, ArticleBlobOffset);
    const auto file = FixtureIssueFile(build);
    ASSERT_EQ(file.size(), FixtureDataAreaBase + 481410u);

    Diagnostics check;
    EXPECT_TRUE(CheckIssueFile(file, build.manifest, build.tables, check))
        << check.Errors().front();

    // The tables follow the manifest.
    EXPECT_EQ(build.tables.scrambleKey, 0x5A);
    EXPECT_EQ(build.tables.saveLengths[3], StoredLength + 217);
    EXPECT_EQ(build.tables.articleOffsets[57], 57 * StoredLength);
    EXPECT_EQ(build.tables.pageLengths[1], (std::vector<std::uint32_t>{900, 1000}));
    EXPECT_EQ(build.tables.entryRows[26], 1);

    const auto out = dir_ / "extracted";
    Diagnostics extract;
    ASSERT_TRUE(ExtractIssue(file, build.manifest, build.tables.layout, out, extract));
    // Each PCX decodes to the source picture's pixels.
    int variant = 0;
    for (const auto& slot : PictureSlots(build.tables.layout)) {
        const auto pcx = ReadFileBytes(out / (std::string(slot.name) + ".pcx"));
        ASSERT_EQ(pcx.size(), slot.size) << slot.name;
        std::vector<std::uint8_t> lines;
        std::string error;
        ASSERT_TRUE(DecodePcxData(pcx.data() + 128, slot.DataSize(), slot.shape, lines, error))
            << slot.name << ": " << error;
        EXPECT_EQ(lines, PictureLines(slot, Picture(slot, ++variant))) << slot.name;
    }
    // Article 2: page 2 starts at its fixed 900 bytes, descrambled.
    const auto article = ReadFileBytes(out / "article-02.bin");
    ASSERT_EQ(article.size(), StoredLength);
    const std::string page2(article.begin() + 900, article.begin() + 906);
    EXPECT_EQ(page2,
              "\x0F"
              "Cikk ");
    EXPECT_EQ(article.back(), ' ');
}

TEST_F(FixtureIssue, TheTitlesFirstFillEndsInARunsCountByte) {
    IssueBuild build;
    Diagnostics diagnostics;
    ASSERT_TRUE(Build(false, build, diagnostics));
    ASSERT_GT(build.pictures[0].minimal, 35000u);  // the boundary lies in real pixel data
    const std::uint8_t* title = build.dataArea.data() + 128;
    const auto slots = PictureSlots(build.tables.layout);
    EXPECT_TRUE(IsRunCountByte(title, slots[0].DataSize(), 34999));
    const std::uint8_t* mask = build.dataArea.data() + WatermarkMaskOffset + 128;
    EXPECT_TRUE(IsRunCountByte(mask, slots[2].DataSize(), 34999));
}

TEST_F(FixtureIssue, MissingSourcesFailUnlessDraftFillsThem) {
    fs::remove(dir_ / "articles" / "05.txt");
    fs::remove(dir_ / "pictures" / "farewell1.png");
    fs::remove(dir_ / "font" / "screenfont.txt");
    fs::remove(dir_ / "contents.txt");
    {
        IssueBuild build;
        Diagnostics diagnostics;
        EXPECT_FALSE(Build(false, build, diagnostics));
        EXPECT_EQ(diagnostics.Errors().size(), 4u);
        EXPECT_TRUE(HasMessage(diagnostics.Errors(), "05.txt: missing"));
    }
    IssueBuild build;
    Diagnostics diagnostics;
    ASSERT_TRUE(Build(true, build, diagnostics)) << diagnostics.Errors().front();
    EXPECT_TRUE(HasMessage(diagnostics.Warnings(), "05.txt: missing, blank pages"));
    EXPECT_TRUE(HasMessage(diagnostics.Warnings(), "farewell1.png: missing, a black picture"));
    EXPECT_TRUE(HasMessage(diagnostics.Warnings(), "screenfont.txt: missing"));
    EXPECT_TRUE(HasMessage(diagnostics.Warnings(), "contents.txt: missing"));
    EXPECT_EQ(build.tables.entryRows.size(), 58u);
    EXPECT_EQ(build.tables.entryRows[25], 33);
    Diagnostics check;
    EXPECT_TRUE(CheckIssueFile(FixtureIssueFile(build), build.manifest, build.tables, check))
        << check.Errors().front();
}

TEST_F(FixtureIssue, BadPicturesFailWithThePackersMessage) {
    struct Case {
        const char* name;
        std::size_t slot;
        void (*spoil)(png::IndexedImage&);
        int paletteEntries;
        const char* message;
    };
    const Case cases[] = {
        {"text colour", 1,
         [](png::IndexedImage& i) {
             i.palette[0xFC] = {0, 0, 0};
         },
         256, "palette entry 0xFC is (0x00, 0x00, 0x00), must be (0x00, 0x53, 0x9B)"},
        {"twin", 1,
         [](png::IndexedImage& i) {
             i.palette[0xF1] = {1, 2, 3};
         },
         256, "palette entry 0xF1 is (0x01, 0x02, 0x03), must repeat entry 0xFB"},
        {"cursor colour", 1,
         [](png::IndexedImage& i) {
             i.palette[0xE7] = {0, 0, 0};
         },
         256, "palette entry 0xE7 (the cursor)"},
        {"reserved index", 1, [](png::IndexedImage& i) { i.pixels[5] = 0xF6; }, 256,
         "1 pixels of index 0xF6"},
        {"window not black", 1, [](png::IndexedImage& i) { i.pixels[200 * 640 + 300] = 3; }, 256,
         "must be index 0; 1 pixels are not (first at 300,200)"},
        {"mask value", 2, [](png::IndexedImage& i) { i.pixels[10] = 2; }, 256,
         "the mask's pixels must be 0 or 1"},
        {"short palette", 3,
         [](png::IndexedImage& i) { std::fill(i.pixels.begin(), i.pixels.end(), 0); }, 16,
         "its palette has 16 entries"},
        {"too complex", 4,
         [](png::IndexedImage& i) {
             for (std::size_t k = 0; k < i.pixels.size(); ++k) {
                 i.pixels[k] = static_cast<std::uint8_t>(k % 2);
             }
         },
         256, "more than the slot's 17768"},
    };
    for (const auto& c : cases) {
        const auto slot = PictureSlots(DataAreaPlan{})[c.slot];
        auto image = Picture(slot, static_cast<int>(c.slot) + 1);
        c.spoil(image);
        image.paletteSize = c.paletteEntries;
        std::string error;
        ASSERT_TRUE(png::WriteIndexedPng(dir_ / "pictures" / slot.source, image, error)) << error;
        IssueBuild build;
        Diagnostics diagnostics;
        EXPECT_FALSE(Build(false, build, diagnostics)) << c.name;
        EXPECT_TRUE(HasMessage(diagnostics.Errors(), c.message))
            << c.name << " gave: "
            << (diagnostics.Errors().empty() ? "(nothing)" : diagnostics.Errors().front());
        ASSERT_TRUE(png::WriteIndexedPng(dir_ / "pictures" / slot.source,
                                         Picture(slot, static_cast<int>(c.slot) + 1), error))
            << error;
    }
}

TEST_F(FixtureIssue, TheCheckFindsDamage) {
    IssueBuild build;
    Diagnostics diagnostics;
    ASSERT_TRUE(Build(false, build, diagnostics));
    const std::size_t base = FixtureDataAreaBase;
    const std::size_t blob = base + ArticleBlobOffset;
    struct Case {
        const char* name;
        std::size_t at;
        std::uint8_t value;
        const char* message;
    };
    // Article 1 (2 pages): page 1 is a title line, a blank line and 5 lines.
    const Case cases[] = {
        {"MZ signature", 0, 'X', "executable part: no MZ signature"},
        {"MZ load size", 4, 0x09, "executable part: the MZ header's load image ends at"},
        {"main palette", base + MainPictureOffset + PictureSizes[1] - 3, 0x12,
         "palette entry 0xFF"},
        {"palette marker", base + MainPictureOffset + PictureSizes[1] - 769, 0x00,
         "no palette marker"},
        {"text after FFh", blob + build.tables.pageLengths[0][0] - 1, 'x' ^ 0x5A,
         "article 1 page 1: byte 0x78"},
        {"control code in a line", blob + 3, 0x01 ^ 0x5A, "article 1 page 1: code 0x01"},
    };
    for (const auto& c : cases) {
        auto file = FixtureIssueFile(build);
        file[c.at] = c.value;
        Diagnostics check;
        EXPECT_FALSE(CheckIssueFile(file, build.manifest, build.tables, check)) << c.name;
        EXPECT_TRUE(HasMessage(check.Errors(), c.message))
            << c.name
            << " gave: " << (check.Errors().empty() ? "(nothing)" : check.Errors().front());
    }
}

TEST(OutputFiles, AFailedWriteLeavesNothingBehind) {
    const zx::testing::TempDirectory scratch("zxpack-outputs");
    const fs::path& dir = scratch.path();
    Write(dir / "blocker", "a file where a directory should be");
    std::string error;
    EXPECT_FALSE(WriteOutputs(
        {{dir / "first.bin", {1, 2, 3}}, {dir / "blocker" / "second.bin", {4}}}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(dir / "first.bin"));
    EXPECT_FALSE(fs::exists(dir / "first.bin.zxpack-tmp"));
    ASSERT_TRUE(WriteOutputs({{dir / "first.bin", {1, 2, 3}}}, error)) << error;
    EXPECT_EQ(ReadFileBytes(dir / "first.bin"), (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace zx::pack
