#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PcxEncoder.h"
#include "platform/LittleEndian.h"

namespace zx::pack {
namespace {

using Lines = std::vector<std::uint8_t>;

Lines Repeat(std::size_t count, std::uint8_t value) {
    return Lines(count, value);
}

Lines Join(std::initializer_list<Lines> pieces) {
    Lines out;
    for (const auto& piece : pieces) {
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

TEST(PcxMinimalSize, CountsRunsPerLineAndSingleLiterals) {
    struct Case {
        const char* name;
        Lines line;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"one pixel below C0h is a literal", Join({Repeat(1, 0x05)}), 1},
        {"one pixel of C0h or above needs a run", Join({Repeat(1, 0xC5)}), 2},
        {"two equal pixels are one run", Join({Repeat(2, 0x05)}), 2},
        {"63 pixels are one run", Join({Repeat(63, 0x07)}), 2},
        {"64 pixels are two runs", Join({Repeat(64, 0x07)}), 4},
        {"127 pixels are three runs", Join({Repeat(127, 0x07)}), 6},
        {"alternating pixels", Join({Repeat(1, 1), Repeat(1, 2), Repeat(1, 0xFF), Repeat(1, 3)}),
         5},
    };
    for (const auto& c : cases) {
        const PcxShape shape{static_cast<int>(c.line.size()), 1, static_cast<int>(c.line.size())};
        EXPECT_EQ(MinimalPcxDataSize(c.line, shape), c.expected) << c.name;
    }
}

TEST(PcxMinimalSize, RunsDoNotCrossLines) {
    // Two lines of the same colour: one run each, never one across both.
    const PcxShape shape{10, 2, 10};
    EXPECT_EQ(MinimalPcxDataSize(Repeat(20, 0x11), shape), 4u);
}

// A small picture with everything in it: long runs, single pixels below and
// above C0h, and runs of C0h and above.
Lines Sample(const PcxShape& shape) {
    Lines lines;
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.bytesPerLine; ++x) {
            std::uint8_t v = 0;
            if (x < 70) {
                v = 0x10;
            } else if (x % 7 == 0) {
                v = static_cast<std::uint8_t>(0xC0 + y);
            } else if (x > 100) {
                v = static_cast<std::uint8_t>(x % 3 == 0 ? 0xE0 : 0x20 + x % 5);
            } else {
                v = static_cast<std::uint8_t>(y);
            }
            lines.push_back(v);
        }
    }
    return lines;
}

TEST(PcxEncoder, FillsTheSlotExactlyOrSaysHowMuchIsMissing) {
    const PcxShape shape{130, 6, 130};
    const auto lines = Sample(shape);
    const auto minimal = static_cast<std::uint32_t>(MinimalPcxDataSize(lines, shape));
    struct Case {
        const char* name;
        std::uint32_t size;
        bool fits;
    };
    const Case cases[] = {
        {"fits exactly", minimal, true},
        {"one byte short", minimal - 1, false},
        {"one byte over", minimal + 1, true},
        {"much bigger", minimal + 500, true},
        {"every pixel a run of one", 2 * 130 * 6, true},
        {"more than every pixel a run of one", 2 * 130 * 6 + 1, false},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> data;
        std::string error;
        const bool ok = EncodePcxData(lines, shape, c.size, std::nullopt, data, error);
        ASSERT_EQ(ok, c.fits) << c.name << ": " << error;
        if (!ok) {
            continue;
        }
        EXPECT_EQ(data.size(), c.size) << c.name;
        Lines decoded;
        ASSERT_TRUE(DecodePcxData(data.data(), data.size(), shape, decoded, error))
            << c.name << ": " << error;
        EXPECT_EQ(decoded, lines) << c.name;
    }
    std::vector<std::uint8_t> data;
    std::string error;
    EncodePcxData(lines, shape, minimal - 1, std::nullopt, data, error);
    EXPECT_NE(error.find("1 more than the slot"), std::string::npos) << error;
}

TEST(PcxEncoder, PixelsOfC0hAndAboveOnlyGrowInWholeRuns) {
    // Only runs can hold these pixels, so the encoding grows by 2 bytes a step.
    const PcxShape shape{8, 1, 8};
    const Lines lines = Join({Repeat(5, 0xC0), Repeat(3, 0xFF)});
    ASSERT_EQ(MinimalPcxDataSize(lines, shape), 4u);
    std::vector<std::uint8_t> data;
    std::string error;
    EXPECT_FALSE(EncodePcxData(lines, shape, 5, std::nullopt, data, error));
    ASSERT_TRUE(EncodePcxData(lines, shape, 6, std::nullopt, data, error)) << error;
    for (std::size_t i = 0; i < data.size(); i += 2) {
        EXPECT_GE(data[i], 0xC1) << "byte " << i << " must be a run's count";
    }
    ASSERT_TRUE(EncodePcxData(lines, shape, 16, std::nullopt, data, error)) << error;
    Lines decoded;
    ASSERT_TRUE(DecodePcxData(data.data(), data.size(), shape, decoded, error)) << error;
    EXPECT_EQ(decoded, lines);
}

TEST(PcxEncoder, PutsARunsCountByteOnTheFillBoundary) {
    // Every boundary position over the first lines, and several sizes: the
    // boundary byte is always a run's count byte, whether the smallest
    // encoding had a literal, a count or a value byte there.
    const PcxShape shape{130, 6, 130};
    const auto lines = Sample(shape);
    const auto minimal = static_cast<std::uint32_t>(MinimalPcxDataSize(lines, shape));
    for (const std::uint32_t extra : {1u, 2u, 3u, 40u, 900u}) {
        for (std::uint32_t boundary = 0; boundary < 260; ++boundary) {
            std::vector<std::uint8_t> data;
            std::string error;
            ASSERT_TRUE(EncodePcxData(lines, shape, minimal + extra, boundary, data, error))
                << "boundary " << boundary << " extra " << extra << ": " << error;
            EXPECT_TRUE(IsRunCountByte(data.data(), data.size(), boundary))
                << "boundary " << boundary << " extra " << extra;
            Lines decoded;
            ASSERT_TRUE(DecodePcxData(data.data(), data.size(), shape, decoded, error));
            EXPECT_EQ(decoded, lines);
        }
    }
}

TEST(PcxEncoder, FillBoundaryOfAFullScreenPicture) {
    // A plain picture that compresses far below the slot: the boundary falls
    // into the grown part and still gets a run's count byte.
    const PcxShape shape{640, 480, 640};
    Lines lines(640 * 480, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = static_cast<std::uint8_t>((i / 640) % 17 == 0 ? i % 251 : (i / 9000) % 200);
    }
    std::vector<std::uint8_t> data;
    std::string error;
    ASSERT_TRUE(EncodePcxData(lines, shape, 183013, 34999u, data, error)) << error;
    EXPECT_EQ(data.size(), 183013u);
    EXPECT_TRUE(IsRunCountByte(data.data(), data.size(), 34999));
}

TEST(PcxEncoder, ExactFitWithTheWrongByteOnTheBoundaryIsAnError) {
    // Single literal pixels only: with no byte to spare, the boundary byte
    // stays a literal, and the encoder says so instead of writing it.
    const PcxShape shape{4, 1, 4};
    const Lines lines = {1, 2, 3, 4};
    std::vector<std::uint8_t> data;
    std::string error;
    EXPECT_FALSE(EncodePcxData(lines, shape, 4, 2u, data, error));
    EXPECT_NE(error.find("count byte"), std::string::npos) << error;
    ASSERT_TRUE(EncodePcxData(lines, shape, 5, 2u, data, error)) << error;
    EXPECT_TRUE(IsRunCountByte(data.data(), data.size(), 2));
}

TEST(PcxDecoder, RejectsRunsAcrossLinesAndShortOrLongData) {
    const PcxShape shape{4, 2, 4};
    Lines lines;
    std::string error;
    const std::uint8_t across[] = {0xC6, 0x01, 0xC2, 0x01};
    EXPECT_FALSE(DecodePcxData(across, sizeof across, shape, lines, error));
    const std::uint8_t shortData[] = {0xC4, 0x01, 0xC3, 0x01};
    EXPECT_FALSE(DecodePcxData(shortData, sizeof shortData, shape, lines, error));
    const std::uint8_t longData[] = {0xC4, 0x01, 0xC4, 0x01, 0x00};
    EXPECT_FALSE(DecodePcxData(longData, sizeof longData, shape, lines, error));
    const std::uint8_t good[] = {0xC4, 0x01, 0x05, 0xC3, 0x02};
    ASSERT_TRUE(DecodePcxData(good, sizeof good, shape, lines, error)) << error;
    EXPECT_EQ(lines, (Lines{1, 1, 1, 1, 5, 2, 2, 2}));
}

TEST(PcxFile, HeaderAndPaletteBlock) {
    const PcxShape shape{523, 473, 524};
    Lines lines(524u * 473u, 0);
    png::Palette palette{};
    palette[255] = {1, 2, 3};
    std::vector<std::uint8_t> file;
    std::string error;
    ASSERT_TRUE(EncodePcxFile(lines, shape, palette, 73955, 34999u, file, error)) << error;
    ASSERT_EQ(file.size(), 73955u);
    const auto word = [&](std::size_t at) { return ReadWord(&file[at]); };
    EXPECT_EQ(file[0], 0x0A);
    EXPECT_EQ(file[1], 5);
    EXPECT_EQ(file[2], 1);
    EXPECT_EQ(file[3], 8);
    EXPECT_EQ(word(4), 0);
    EXPECT_EQ(word(6), 0);
    EXPECT_EQ(word(8), 522);
    EXPECT_EQ(word(10), 472);
    EXPECT_EQ(file[65], 1);
    EXPECT_EQ(word(66), 524);
    EXPECT_EQ(word(68), 1);
    EXPECT_EQ(file[73955 - 769], 0x0C);
    EXPECT_EQ(file[73954], 3);
}

}  // namespace
}  // namespace zx::pack
