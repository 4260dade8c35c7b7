// The graphics part of the start-up and exit sequence: the title, the main
// screen composed in the dark, and the farewell pictures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDirectory.h"
#include "app/Reader.h"
#include "machine/VirtualPc.h"
#include "platform/ScanCodes.h"
#include "support/ObservedPlatform.h"
#include "support/ProgramFileImage.h"
#include "support/ScriptedInput.h"
#include "support/TestPictures.h"

namespace zx::testing {
namespace {

bool FrameIs(const machine::VirtualPc& pc, const std::vector<std::uint8_t>& pixels) {
    return std::equal(pixels.begin(), pixels.end(), pc.video().frame());
}

bool DacShows(const machine::VirtualPc& pc, const std::vector<std::uint8_t>& palette) {
    for (int i = 0; i < 256; ++i) {
        const std::array<std::uint8_t, 3> entry = pc.ports().dac(static_cast<std::uint8_t>(i));
        for (int c = 0; c < 3; ++c) {
            if (entry[static_cast<std::size_t>(c)] !=
                (palette[static_cast<std::size_t>(i * 3 + c)] >> 2)) {
                return false;
            }
        }
    }
    return true;
}

bool DacBlack(const machine::VirtualPc& pc) {
    for (int i = 0; i < 256; ++i) {
        if (pc.ports().dac(static_cast<std::uint8_t>(i)) != std::array<std::uint8_t, 3>{0, 0, 0}) {
            return false;
        }
    }
    return true;
}

class MainScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        PutTestPictures(image);
        image.write(directory.path());
    }

    machine::VirtualPcOptions Options() const {
        machine::VirtualPcOptions options;
        options.directory = directory.path();
        return options;
    }

    TempDirectory directory;
    ProgramFileImage image;
};

TEST_F(MainScreen, PicturesAppearInTurnEachWithItsPalette) {
    machine::VirtualPc pc(Options());
    std::vector<std::string> seen;
    ScriptedInput script(pc);
    script.key(key::Space)
        .inspect([&](machine::VirtualPc& at) {
            EXPECT_TRUE(at.video().graphicsMode());
            EXPECT_TRUE(FrameIs(at, TestPicture(1))) << "title";
            EXPECT_TRUE(DacShows(at, TestPalette(1))) << "title palette";
            seen.push_back("title");
        })
        .key(key::A)
        .inspect([&](machine::VirtualPc& at) {
            EXPECT_TRUE(DacShows(at, TestPalette(2))) << "main palette";
            seen.push_back("main");
        })
        .key(key::Esc)
        .inspect([&](machine::VirtualPc& at) {
            EXPECT_TRUE(FrameIs(at, TestPicture(3))) << "first farewell";
            EXPECT_TRUE(DacShows(at, TestPalette(3))) << "first farewell palette";
            seen.push_back("farewell 1");
        })
        .key(key::Esc)
        .inspect([&](machine::VirtualPc& at) {
            EXPECT_TRUE(FrameIs(at, TestPicture(4))) << "second farewell";
            EXPECT_TRUE(DacShows(at, TestPalette(4))) << "second farewell palette";
            seen.push_back("farewell 2");
        })
        .key(key::Esc);

    const RunOutcome outcome = RunReaderOn(pc);

    EXPECT_TRUE(outcome.terminated);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"title", "main", "farewell 1", "farewell 2"}));
    EXPECT_FALSE(pc.video().graphicsMode());
    EXPECT_EQ(pc.xms().handlesInUse(), 0u) << "the snapshot is freed at exit";
}

// Nothing of the main screen may show before it is complete: the palette is
// black while it is drawn and stored, and the snapshot holds it whole.
TEST_F(MainScreen, BecomesVisibleInOneStep) {
    machine::VirtualPc pc(Options());
    int xmsCalls = 0;
    bool blackWhileStored = true;
    bool composedWhenStored = true;
    ObservedPlatform observed(pc, [&](std::string_view service, machine::VirtualPc& at) {
        // The allocation and the save's five bank moves; later moves restore.
        if ((service == "XmsAllocate" || service == "XmsMove") && xmsCalls < 6) {
            ++xmsCalls;
            blackWhileStored = blackWhileStored && DacBlack(at);
        }
        if (service == "XmsAllocate") {
            composedWhenStored = FrameIs(at, ComposedMainScreen());
        }
    });
    for (const std::uint8_t scanCode : {key::Space, key::A}) {
        pc.pushKey(scanCode, 0);
    }
    ScriptedInput script(pc);
    script.inspect([&](machine::VirtualPc& at) { EXPECT_TRUE(DacShows(at, TestPalette(2))); });

    try {
        app::RunReader(observed);
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(xmsCalls, 6);
    EXPECT_TRUE(blackWhileStored);
    EXPECT_TRUE(composedWhenStored);
}

TEST_F(MainScreen, RefusedModeClearsTheStartScreenBeforeTheMessage) {
    machine::VirtualPcOptions options = Options();
    options.vesa = false;
    machine::VirtualPc pc(options);
    pc.pushKey(key::Esc, 0x1B);

    const RunOutcome outcome = RunReaderOn(pc);

    EXPECT_TRUE(outcome.terminated);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(pc.video().graphicsMode());
    EXPECT_EQ(pc.text().utf8(),
              "FATAL ERROR: You videocard is NOT VESA compatible!\n"
              "             Try using a VESA emulator, like UNIVBE!\n" +
                  std::string(23, '\n'));
}

// Too little extended memory says so on the cleared text screen; a failed
// move of the first save frees the block and ends without a word.
TEST_F(MainScreen, FailedSnapshotEndsInTextMode) {
    for (const bool failAllocation : {true, false}) {
        machine::VirtualPcOptions options = Options();
        options.failures = {failAllocation ? machine::ServiceFailure{machine::Service::XmsAllocate}
                                           : machine::ServiceFailure{machine::Service::XmsMove, 2}};
        machine::VirtualPc pc(options);
        pc.pushKey(key::Space, 0);
        pc.pushKey(key::A, 0);

        const RunOutcome outcome = RunReaderOn(pc);

        EXPECT_TRUE(outcome.terminated) << failAllocation;
        EXPECT_EQ(outcome.exitCode, 0) << failAllocation;
        EXPECT_FALSE(pc.video().graphicsMode()) << failAllocation;
        EXPECT_EQ(pc.text().utf8(), failAllocation
                                        ? "FATAL ERROR: NOT ENOUGH XMS MEMORY! 320Kb NEEDED...\n" +
                                              std::string(24, '\n')
                                        : std::string(25, '\n'))
            << failAllocation;
        EXPECT_EQ(pc.xms().handlesInUse(), 0u) << failAllocation;
    }
}

}  // namespace
}  // namespace zx::testing
