// The program file as a container: opening it, the three positioning
// operations and the reads into the ReadBuffer.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TempDirectory.h"
#include "data/DataArea.h"
#include "data/ProgramFile.h"
#include "machine/VirtualPc.h"
#include "support/ProgramFileImage.h"

namespace zx::testing {
namespace {

class ProgramFileTest : public ::testing::Test {
  protected:
    machine::VirtualPc MakePc() {
        machine::VirtualPcOptions options;
        options.directory = directory.path();
        return machine::VirtualPc(options);
    }

    // Where the file position stands now, from a seek of 0 from the current one.
    static std::uint32_t Position(machine::VirtualPc& pc, const data::ProgramFile& file) {
        const DosResult here = pc.DosSeek(file.Handle, SeekMethod::FromCurrent, 0);
        return (std::uint32_t{here.dx} << 16) | here.ax;
    }

    TempDirectory directory;
    ProgramFileImage image;
    data::ProgramFile file;
};

TEST_F(ProgramFileTest, OpensOnlyAFileThatHoldsTheWholeDataArea) {
    struct Case {
        const char* name;
        bool exists;
        std::size_t length;
        bool opens;
    };
    const std::size_t shortest = data::DataAreaBase + data::DataAreaSize;
    for (const Case& c :
         {Case{"missing", false, 0, false}, Case{"empty", true, 0, false},
          Case{"executable part only", true, data::DataAreaBase, false},
          Case{"one byte short", true, shortest - 1, false}, Case{"exact", true, shortest, true},
          Case{"longer", true, shortest + 4096, true}}) {
        std::filesystem::remove(directory.path() / data::ProgramFileName);
        if (c.exists) {
            image.bytes().resize(c.length);
            image.write(directory.path());
        }
        machine::VirtualPc pc = MakePc();
        EXPECT_EQ(data::OpenProgramFile(pc, file), c.opens) << c.name;
        if (c.opens) {
            EXPECT_EQ(Position(pc, file), 0u) << c.name << ": the open seeks back to the start";
        }
    }
}

TEST_F(ProgramFileTest, SeeksReachTheDataAreaAndTheArticleBlob) {
    image.write(directory.path());
    machine::VirtualPc pc = MakePc();
    ASSERT_TRUE(data::OpenProgramFile(pc, file));

    data::SeekDataArea(pc, file);
    EXPECT_EQ(Position(pc, file), data::DataAreaBase);

    // DataAreaBase + 53B01h, a 32-bit sum (C000h + 53B01h = 5FB01h with
    // this build's base): DX:AX after the seek.
    data::SeekArticleBlob(pc, file);
    const std::uint32_t blob = std::uint32_t{data::DataAreaBase} + 0x53B01;
    const DosResult here = pc.DosSeek(file.Handle, SeekMethod::FromCurrent, 0);
    EXPECT_EQ(here.dx, blob >> 16);
    EXPECT_EQ(here.ax, blob & 0xFFFF);

    data::SeekForward(pc, file, 0x10000 + 3);
    EXPECT_EQ(Position(pc, file), blob + 0x10003u);
}

TEST_F(ProgramFileTest, EveryAccessReadsItsOwnBytesInAnyOrder) {
    image.write(directory.path());
    machine::VirtualPc pc = MakePc();
    ASSERT_TRUE(data::OpenProgramFile(pc, file));

    struct Access {
        bool article;
        std::uint32_t offset;  // in the DataArea, or in the ArticleBlob
    };
    const Access accesses[] = {
        {true, 32932},  {false, data::MainPictureOffset + 128},  {true, 0},     {false, 0x53801},
        {true, 100000}, {false, data::TitlePictureOffset + 128}, {true, 32932},
    };
    for (const Access& access : accesses) {
        if (access.article) {
            data::SeekArticleBlob(pc, file);
        } else {
            data::SeekDataArea(pc, file);
        }
        data::SeekForward(pc, file, access.offset);
        data::FillReadBuffer(pc, file);
        const std::uint32_t at =
            data::DataAreaBase + access.offset + (access.article ? data::ArticleBlobOffset : 0);
        for (std::uint32_t i : {0u, 1u, 34999u}) {
            ASSERT_EQ(file.ReadBuffer[i], ProgramFileImage::PatternByte(at + i))
                << "access at " << access.offset << ", byte " << i;
        }
    }
}

TEST_F(ProgramFileTest, ReadNearTheEndLeavesTheRestOfTheBufferAsItWas) {
    image.write(directory.path());
    machine::VirtualPc pc = MakePc();
    ASSERT_TRUE(data::OpenProgramFile(pc, file));
    std::fill(std::begin(file.ReadBuffer), std::end(file.ReadBuffer), std::uint8_t{0xEE});

    // The last article starts 575 bytes before the end of the file.
    data::SeekArticleBlob(pc, file);
    data::SeekForward(pc, file, data::ArticleBlobSize - 575);
    const DosResult read = data::FillReadBuffer(pc, file);

    EXPECT_FALSE(read.carry);
    EXPECT_EQ(read.ax, 575);
    const std::uint32_t at =
        data::DataAreaBase + data::ArticleBlobOffset + data::ArticleBlobSize - 575;
    for (std::uint32_t i = 0; i < 575; ++i) {
        ASSERT_EQ(file.ReadBuffer[i], ProgramFileImage::PatternByte(at + i)) << i;
    }
    EXPECT_TRUE(std::all_of(file.ReadBuffer + 575, std::end(file.ReadBuffer),
                            [](std::uint8_t b) { return b == 0xEE; }));
}

}  // namespace
}  // namespace zx::testing
