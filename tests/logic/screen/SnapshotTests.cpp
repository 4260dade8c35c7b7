// The ScreenSnapshot in extended memory: the driver check, the copies bank by
// bank, and the ways they fail.

#include <gtest/gtest.h>

#include <string>

#include "machine/VirtualPc.h"
#include "screen/Banks.h"
#include "screen/Snapshot.h"
#include "support/Graphics.h"

namespace zx::testing {
namespace {

TEST(DetectXms, AcceptsOnlyAPresentDriverAbove200) {
    struct Case {
        bool present;
        std::uint16_t version;
        bool accepted;
    };
    for (const Case& c :
         {Case{false, 0x0300, false}, Case{true, 0x0100, false}, Case{true, 0x0200, false},
          Case{true, 0x0201, true}, Case{true, 0x0300, true}}) {
        machine::VirtualPcOptions options;
        options.xms = c.present;
        options.xmsVersion = c.version;
        machine::VirtualPc pc(options);
        screen::ScreenSnapshot snapshot;
        EXPECT_EQ(screen::DetectXms(pc, snapshot), c.accepted)
            << c.present << " " << std::hex << c.version;
    }
}

int Pattern(int x, int y) {
    return (x * 5 + y * 11 + (x >> 4)) & 0xFF;
}

class Snapshot : public ::testing::Test {
  protected:
    void SetUp() override {
        EnterGraphics(pc, frame);
        ASSERT_TRUE(screen::DetectXms(pc, snapshot));
    }

    machine::VirtualPc pc;
    screen::FrameBuffer frame;
    screen::ScreenSnapshot snapshot;
};

TEST_F(Snapshot, RestoreGivesBackEveryShownPixel) {
    FillFrame(pc, frame, Pattern);
    ASSERT_TRUE(screen::SaveScreenSnapshot(pc, frame, snapshot));
    EXPECT_EQ(frame.CurrentBank, 4);
    EXPECT_EQ(pc.xms().handlesInUse(), 1u);

    FillFrame(pc, frame, [](int x, int y) { return x ^ y ^ 0x3C; });
    screen::RestoreScreenSnapshot(pc, frame, snapshot);

    EXPECT_EQ(frame.CurrentBank, 4);
    EXPECT_EQ(pc.video().windowPosition(), 4);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(Pixel(pc, x, y), Pattern(x, y)) << x << "," << y;
        }
    }
    // The next pixel in another bank moves the window.
    const std::uint32_t switches = pc.video().windowSwitchCount();
    PutPixel(pc, frame, 255, 102, 1);
    EXPECT_EQ(pc.video().windowSwitchCount(), switches + 1);
    EXPECT_EQ(frame.CurrentBank, 0);

    screen::FreeScreenSnapshot(pc, snapshot);
    EXPECT_EQ(pc.xms().handlesInUse(), 0u);
}

TEST_F(Snapshot, MemoryPastTheShownFrameIsNeitherSavedNorRestored) {
    PutPixel(pc, frame, 0, 480, 0x11);  // linear 307,200: bank 4, offset 45,056
    ASSERT_TRUE(screen::SaveScreenSnapshot(pc, frame, snapshot));
    PutPixel(pc, frame, 0, 480, 0x22);
    screen::RestoreScreenSnapshot(pc, frame, snapshot);
    EXPECT_EQ(pc.video().byteAt(640 * 480), 0x22);
}

// A block that can't be had is reported, with nothing held and the screen
// untouched; what to tell the user is the caller's.
TEST(SnapshotFailure, FailedAllocationIsReportedWithNothingHeld) {
    machine::VirtualPcOptions options;
    options.failures = {{machine::Service::XmsAllocate}};
    machine::VirtualPc pc(options);
    screen::FrameBuffer frame;
    screen::ScreenSnapshot snapshot;
    EnterGraphics(pc, frame);
    ASSERT_TRUE(screen::DetectXms(pc, snapshot));
    FillFrame(pc, frame, Pattern);

    EXPECT_FALSE(screen::SaveScreenSnapshot(pc, frame, snapshot));
    EXPECT_TRUE(pc.video().graphicsMode());
    EXPECT_EQ(Pixel(pc, 0, 0), Pattern(0, 0));
    EXPECT_EQ(pc.xms().handlesInUse(), 0u);
}

TEST(SnapshotFailure, FailedFullBankMoveFreesTheBlockAndEndsInTextModeWithoutMessage) {
    struct Case {
        const char* name;
        unsigned failMove;  // 1 to 5 the save's moves, 6 to 10 the restore's
        bool ends;
    };
    for (const Case& c :
         {Case{"save bank 0", 1, true}, Case{"save bank 3", 4, true},
          Case{"save bank 4 is ignored", 5, false}, Case{"restore bank 0", 6, true},
          Case{"restore bank 2", 8, true}, Case{"restore bank 4 is ignored", 10, false}}) {
        machine::VirtualPcOptions options;
        options.failures = {{machine::Service::XmsMove, c.failMove}};
        machine::VirtualPc pc(options);
        screen::FrameBuffer frame;
        screen::ScreenSnapshot snapshot;
        EnterGraphics(pc, frame);
        ASSERT_TRUE(screen::DetectXms(pc, snapshot));
        FillFrame(pc, frame, Pattern);

        int exitCode = -1;
        try {
            ASSERT_TRUE(screen::SaveScreenSnapshot(pc, frame, snapshot)) << c.name;
            screen::RestoreScreenSnapshot(pc, frame, snapshot);
        } catch (const machine::ProgramTerminated& terminated) {
            exitCode = terminated.exitCode;
        }
        if (!c.ends) {
            EXPECT_EQ(exitCode, -1) << c.name;
            EXPECT_TRUE(pc.video().graphicsMode()) << c.name;
            EXPECT_EQ(Pixel(pc, 0, 0), Pattern(0, 0)) << c.name;
            EXPECT_EQ(pc.xms().handlesInUse(), 1u) << c.name;
            continue;
        }
        EXPECT_EQ(exitCode, 0) << c.name;
        EXPECT_FALSE(pc.video().graphicsMode()) << c.name;
        EXPECT_EQ(pc.text().utf8(), std::string(25, '\n')) << c.name;
        EXPECT_EQ(pc.xms().handlesInUse(), 0u) << c.name;
    }
}

}  // namespace
}  // namespace zx::testing
