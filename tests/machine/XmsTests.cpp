#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "machine/VirtualPc.h"

namespace zx::machine {
namespace {

void Put(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Fills the published 16-byte move structure; handle 0 takes a seg:off as
// offset in the low word and segment in the high word.
void Fill(XmsMoveStructure& move, std::uint32_t length, std::uint16_t sourceHandle,
          std::uint32_t sourceOffset, std::uint16_t destHandle, std::uint32_t destOffset) {
    Put(move, length, 4);
    Put(move + 4, sourceHandle, 2);
    Put(move + 6, sourceOffset, 4);
    Put(move + 10, destHandle, 2);
    Put(move + 12, destOffset, 4);
}

constexpr std::uint32_t RealMode(std::uint16_t segment, std::uint16_t offset) {
    return std::uint32_t{segment} << 16 | offset;
}

class Xms : public ::testing::Test {
  protected:
    explicit Xms(VirtualPcOptions options = {}) : pc(options) {}
    void SetUp() override {
        ASSERT_EQ(pc.XmsInstallationCheck(), 0x80);
        entry = pc.XmsEntryPoint();
        const XmsResult allocated = pc.XmsAllocate(entry, 320);
        ASSERT_EQ(allocated.ax, 1);
        handle = allocated.dx;
        ASSERT_NE(handle, 0);
        pc.VesaSetMode(0x101);
    }
    XmsResult Move(std::uint32_t length, std::uint16_t sourceHandle, std::uint32_t sourceOffset,
                   std::uint16_t destHandle, std::uint32_t destOffset) {
        XmsMoveStructure move{};
        Fill(move, length, sourceHandle, sourceOffset, destHandle, destOffset);
        return pc.XmsMove(entry, move);
    }

    VirtualPc pc;
    FarAddress entry;
    std::uint16_t handle = 0;
};

TEST_F(Xms, ABankSavedThroughTheWindowComesBackWhole) {
    pc.VesaSetWindowPosition(0, 2);
    for (std::uint32_t i = 0; i < 65536; ++i) {
        pc.WriteMemory({BankWindowSegment, static_cast<std::uint16_t>(i)},
                       static_cast<std::uint8_t>(i * 7 + 1));
    }
    ASSERT_EQ(Move(65536, 0, RealMode(0xA000, 0), handle, 2 * 65536).ax, 1);
    for (std::uint32_t i = 0; i < 65536; ++i) {
        pc.WriteMemory({BankWindowSegment, static_cast<std::uint16_t>(i)}, 0);
    }
    // Back into bank 4 this time: handle 0 addresses follow the selected bank.
    pc.VesaSetWindowPosition(0, 4);
    ASSERT_EQ(Move(45056, handle, 2 * 65536, 0, RealMode(0xA000, 0)).ax, 1);
    EXPECT_EQ(pc.video().byteAt(4 * 65536), 1);
    EXPECT_EQ(pc.video().byteAt(4 * 65536 + 45055), static_cast<std::uint8_t>(45055 * 7 + 1));
    EXPECT_EQ(pc.video().byteAt(4 * 65536 + 45056), 0);
    EXPECT_EQ(pc.video().byteAt(2 * 65536 + 5), 0);
}

// Moves take the window's bytes in one piece; where the window lies partly
// past the video memory, that part reads FFh and takes no write, as it does
// byte by byte.
TEST_F(Xms, AMoveThroughAWindowPastVideoMemoryReadsFFhThereAndWritesNothingThere) {
    VirtualPc granular(VirtualPcOptions{.granularityKb = 16});
    const FarAddress entry16 = granular.XmsEntryPoint();
    const std::uint16_t block = granular.XmsAllocate(entry16, 128).dx;
    granular.VesaSetMode(0x101);
    granular.VesaSetWindowPosition(0, 18);  // 288 KB: 32 KB of memory, then none
    for (std::uint32_t i = 0; i < 65536; ++i) {
        granular.WriteMemory({BankWindowSegment, static_cast<std::uint16_t>(i)},
                             static_cast<std::uint8_t>(i % 251));
    }
    XmsMoveStructure save{};
    Fill(save, 65536, 0, RealMode(0xA000, 0), block, 0);
    ASSERT_EQ(granular.XmsMove(entry16, save).ax, 1);

    granular.VesaSetWindowPosition(0, 0);  // bank 0: all memory
    XmsMoveStructure restore{};
    Fill(restore, 65536, block, 0, 0, RealMode(0xA000, 0));
    ASSERT_EQ(granular.XmsMove(entry16, restore).ax, 1);
    EXPECT_EQ(granular.video().byteAt(32767), static_cast<std::uint8_t>(32767 % 251));
    EXPECT_EQ(granular.video().byteAt(32768), 0xFF);
    EXPECT_EQ(granular.video().byteAt(65535), 0xFF);

    granular.VesaSetWindowPosition(0, 19);  // 304 KB: 16 KB of memory, then none
    ASSERT_EQ(granular.XmsMove(entry16, restore).ax, 1);
    EXPECT_EQ(granular.video().byteAt(304 * 1024), 0);
    EXPECT_EQ(granular.video().byteAt(320 * 1024 - 1), static_cast<std::uint8_t>(16383 % 251));
    EXPECT_EQ(granular.video().byteAt(320 * 1024), 0xFF);  // past the memory: nothing there
}

TEST_F(Xms, HandleZeroReachesTextMemoryAtB800) {
    pc.BiosSetVideoMode(3);
    ASSERT_EQ(Move(4000, 0, RealMode(0xB800, 0), handle, 0).ax, 1);
    pc.DosPrint("X$");
    ASSERT_EQ(Move(4000, handle, 0, 0, RealMode(0xB000, 0x8000)).ax, 1);
    EXPECT_EQ(pc.text().character(0, 0), ' ');
    EXPECT_EQ(Move(2, 0, RealMode(0xB800, 0x7FFE), handle, 0).ax, 1);
}

struct BadMove {
    const char* name;
    std::uint32_t length;
    bool sourceIsBlock;
    std::uint32_t sourceOffset;
    bool destIsBlock;
    std::uint32_t destOffset;
    XmsError error;
};

void PrintTo(const BadMove& c, std::ostream* out) {
    *out << c.name;
}

class XmsBadMove : public Xms, public ::testing::WithParamInterface<BadMove> {};

TEST_P(XmsBadMove, FailsWithStatus0AndTheErrorCode) {
    const BadMove& c = GetParam();
    pc.VesaSetWindowPosition(0, 1);
    pc.WriteMemory({BankWindowSegment, 0}, 0x42);
    const XmsResult result = Move(c.length, c.sourceIsBlock ? handle : 0, c.sourceOffset,
                                  c.destIsBlock ? handle : 0, c.destOffset);
    EXPECT_EQ(result.ax, 0);
    EXPECT_EQ(result.bl, static_cast<std::uint8_t>(c.error));
    EXPECT_EQ(pc.video().byteAt(65536), 0x42);  // nothing moved
}

constexpr std::uint32_t Window = RealMode(0xA000, 0);
constexpr std::uint32_t BlockSize = 320 * 1024;

INSTANTIATE_TEST_SUITE_P(
    Cases, XmsBadMove,
    ::testing::Values(BadMove{"OddLength", 3, false, Window, true, 0, XmsError::InvalidLength},
                      BadMove{"PastTheBlockEnd", 4, false, Window, true, BlockSize - 2,
                              XmsError::InvalidDestOffset},
                      BadMove{"OffsetFarPastTheBlock", 2, true, 0xFFFFFFFE, false, Window,
                              XmsError::InvalidSourceOffset},
                      BadMove{"PastTheWindow", 0x9000, false, RealMode(0xA000, 0x8000), true, 0,
                              XmsError::InvalidSourceOffset},
                      BadMove{"PastTextMemory", 4, true, 0, false, RealMode(0xB800, 0x7FFE),
                              XmsError::InvalidDestOffset},
                      BadMove{"ConventionalMemoryThatIsNotThere", 2, false, RealMode(0x1000, 0),
                              true, 0, XmsError::InvalidSourceOffset},
                      BadMove{"HugeLength", 0xFFFFFFFE, true, 0, false, Window,
                              XmsError::InvalidSourceOffset}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Xms, BadHandlesAreRefused) {
    EXPECT_EQ(Move(2, handle + 1, 0, 0, Window).bl,
              static_cast<std::uint8_t>(XmsError::InvalidSourceHandle));
    EXPECT_EQ(Move(2, 0, Window, handle + 1, 0).bl,
              static_cast<std::uint8_t>(XmsError::InvalidDestHandle));
    ASSERT_EQ(pc.XmsFree(entry, handle).ax, 1);
    EXPECT_EQ(pc.xms().handlesInUse(), 0U);
    const XmsResult again = pc.XmsFree(entry, handle);
    EXPECT_EQ(again.ax, 0);
    EXPECT_EQ(again.bl, static_cast<std::uint8_t>(XmsError::InvalidHandle));
    EXPECT_EQ(Move(2, 0, Window, handle, 0).ax, 0);  // freed
}

TEST_F(Xms, ACallThroughAnotherAddressReachesNoDriver) {
    const FarAddress wrong{static_cast<std::uint16_t>(entry.segment + 1), entry.offset};
    EXPECT_EQ(pc.XmsGetVersion(wrong).ax, 0);
    EXPECT_EQ(pc.XmsAllocate(wrong, 1).ax, 0);
    EXPECT_EQ(pc.XmsGetVersion(entry).ax, 0x0300);
}

class XmsFaults : public Xms {
  protected:
    static VirtualPcOptions Options() {
        VirtualPcOptions options;
        options.failures = {{Service::XmsMove, 2}};
        options.xmsVersion = 0x0200;
        return options;
    }
    XmsFaults() : Xms(Options()) {}
};

TEST_F(XmsFaults, TheNthMoveFailsAndMovesNothing) {
    EXPECT_EQ(pc.XmsGetVersion(entry).ax, 0x0200);
    pc.WriteMemory({BankWindowSegment, 0}, 0x11);
    EXPECT_EQ(Move(2, 0, Window, handle, 0).ax, 1);
    pc.WriteMemory({BankWindowSegment, 0}, 0x22);
    const XmsResult second = Move(2, 0, Window, handle, 0);
    EXPECT_EQ(second.ax, 0);
    EXPECT_NE(second.bl, 0);
    EXPECT_EQ(Move(2, handle, 0, 0, RealMode(0xA000, 2)).ax, 1);
    EXPECT_EQ(pc.video().byteAt(2), 0x11);
}

TEST(XmsAbsent, InstallationCheckAndCallsFail) {
    VirtualPcOptions options;
    options.xms = false;
    VirtualPc pc(options);
    EXPECT_NE(pc.XmsInstallationCheck(), 0x80);
    EXPECT_EQ(pc.XmsAllocate(pc.XmsEntryPoint(), 320).ax, 0);
}

TEST(XmsAllocation, AnInjectedFailureIsOutOfMemory) {
    VirtualPcOptions options;
    options.failures = {{Service::XmsAllocate, 1, true}};
    VirtualPc pc(options);
    const XmsResult result = pc.XmsAllocate(pc.XmsEntryPoint(), 320);
    EXPECT_EQ(result.ax, 0);
    EXPECT_EQ(result.bl, static_cast<std::uint8_t>(XmsError::OutOfMemory));
    EXPECT_EQ(pc.xms().handlesInUse(), 0U);
}

}  // namespace
}  // namespace zx::machine
