// The reader on the issue as built: every picture on the screen is its
// source picture pixel for pixel, in its own palette.

#include <gtest/gtest.h>

#include <string>

#include "TempDirectory.h"
#include "machine/VirtualPc.h"
#include "platform/ScanCodes.h"
#include "support/ObservedPlatform.h"
#include "support/RealIssue.h"
#include "support/ScriptedInput.h"

namespace zx::testing {
namespace {

// Counts the pixels where the frame differs from the picture.
int PixelsDiffering(const machine::VirtualPc& pc, const png::IndexedImage& picture) {
    int differing = 0;
    for (std::size_t i = 0; i < 640 * 480; ++i) {
        differing += pc.video().frame()[i] != picture.pixels[i];
    }
    return differing;
}

int PaletteEntriesDiffering(const machine::VirtualPc& pc, const png::IndexedImage& picture) {
    int differing = 0;
    for (std::size_t i = 0; i < 256; ++i) {
        const std::array<std::uint8_t, 3> shown = pc.ports().dac(static_cast<std::uint8_t>(i));
        const png::Rgb& source = picture.palette[i];
        if (shown[0] != source.red >> 2 || shown[1] != source.green >> 2 ||
            shown[2] != source.blue >> 2) {
            ++differing;
        }
    }
    return differing;
}

class RealIssue : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy_file(BuiltIssueFile(), directory.path() / "ZANDREX.EXE");
    }

    machine::VirtualPcOptions Options() const {
        machine::VirtualPcOptions options;
        options.directory = directory.path();
        return options;
    }

    TempDirectory directory;
};

TEST_F(RealIssue, PicturesMatchTheirSources) {
    machine::VirtualPc pc(Options());
    // The composed main screen, as it is stored: the moment it is allocated.
    const png::IndexedImage mainScreen = SourceMainScreen();
    int composedDiffering = -1;
    ObservedPlatform observed(pc, [&](std::string_view service, machine::VirtualPc& at) {
        if (service == "XmsAllocate") {
            composedDiffering = PixelsDiffering(at, mainScreen);
        }
    });
    ScriptedInput script(pc);
    auto expectPicture = [](const std::string& what, const png::IndexedImage& picture) {
        return [what, picture](machine::VirtualPc& at) {
            EXPECT_TRUE(at.video().graphicsMode()) << what;
            EXPECT_EQ(PixelsDiffering(at, picture), 0) << what;
            EXPECT_EQ(PaletteEntriesDiffering(at, picture), 0) << what;
        };
    };
    script.key(key::Space)
        .inspect(expectPicture("title", SourcePicture("title")))
        .key(key::Enter)
        .inspect([](machine::VirtualPc& at) {
            EXPECT_EQ(PaletteEntriesDiffering(at, SourcePicture("main")), 0) << "main palette";
        })
        .key(key::Esc)
        .inspect(expectPicture("first farewell", SourcePicture("farewell1")))
        .key(key::Esc)
        .inspect(expectPicture("second farewell", SourcePicture("farewell2")))
        .key(key::Esc);

    const RunOutcome outcome = RunReaderOn(observed);

    EXPECT_TRUE(outcome.terminated);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(script.usedUp());
    EXPECT_EQ(composedDiffering, 0) << "the composed main screen";
}

}  // namespace
}  // namespace zx::testing
