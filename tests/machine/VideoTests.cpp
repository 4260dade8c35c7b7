#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "machine/VirtualPc.h"
#include "platform/LittleEndian.h"

namespace zx::machine {
namespace {

constexpr std::uint32_t NoMemory = 0xFFFFFFFF;

struct WindowCase {
    const char* name;
    std::uint16_t granularityKb;
    std::uint16_t position;
    std::uint16_t offset;
    std::uint32_t linear;  // NoMemory: the window shows nothing there
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class BankWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(BankWindow, MapsAWindowOffsetToVideoMemory) {
    const WindowCase& c = GetParam();
    VirtualPcOptions options;
    options.granularityKb = c.granularityKb;
    VirtualPc pc(options);
    ASSERT_EQ(pc.VesaSetMode(0x101), 0x004F);
    ASSERT_EQ(pc.VesaSetWindowPosition(0, c.position), 0x004F);
    EXPECT_EQ(pc.video().windowPosition(), c.position);

    pc.WriteMemory({BankWindowSegment, c.offset}, 0x5A);
    if (c.linear == NoMemory) {
        EXPECT_EQ(pc.ReadMemory({BankWindowSegment, c.offset}), 0xFF);
        for (std::uint32_t linear = 0; linear < 5 * 65536; ++linear) {
            ASSERT_EQ(pc.video().byteAt(linear), 0) << "write landed at " << linear;
        }
    } else {
        EXPECT_EQ(pc.video().byteAt(c.linear), 0x5A);
        EXPECT_EQ(pc.ReadMemory({BankWindowSegment, c.offset}), 0x5A);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BankWindow,
    ::testing::Values(WindowCase{"Bank3At64Kb", 64, 3, 0, 3 * 65536},
                      WindowCase{"Bank3At16Kb", 16, 12, 0x10, 3 * 65536 + 0x10},
                      WindowCase{"Bank3At4Kb", 4, 48, 0xFFFF, 3 * 65536 + 0xFFFF},
                      WindowCase{"HalfBankAt4Kb", 4, 8, 0, 32768},
                      WindowCase{"LastShownPixel", 64, 4, 45055, 307199},
                      WindowCase{"UnshownMemoryPastTheFrame", 64, 4, 45056, 307200},
                      WindowCase{"LastByteOfVideoMemory", 64, 4, 0xFFFF, 327679},
                      WindowCase{"WindowPartlyPastTheEnd", 4, 79, 0x1000, NoMemory},
                      WindowCase{"Bank5", 64, 5, 0, NoMemory},
                      WindowCase{"FarPastTheEnd", 64, 0xFFFF, 0xFFFF, NoMemory},
                      WindowCase{"GranularityAbove64Kb", 128, 3, 0, NoMemory}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Vesa, ModeInfoReportsTheGranularityAsGiven) {
    for (const std::uint16_t granularity : {std::uint16_t{64}, std::uint16_t{16}, std::uint16_t{4},
                                            std::uint16_t{0}, std::uint16_t{100}}) {
        VirtualPcOptions options;
        options.granularityKb = granularity;
        VirtualPc pc(options);
        std::uint8_t block[256];
        std::fill(std::begin(block), std::end(block), std::uint8_t{0xEE});
        ASSERT_EQ(pc.VesaModeInfo(0x101, block), 0x004F);
        EXPECT_EQ(ReadWord(&block[4]), granularity);
        EXPECT_EQ(ReadWord(&block[8]), 0xA000);  // WinASegment
        EXPECT_EQ(block[255], 0);
    }
}

TEST(Vesa, ModeSetEntersGraphicsClearsMemoryAndStartsAtBank0) {
    VirtualPc pc;
    ASSERT_EQ(pc.VesaSetMode(0x101), 0x004F);
    pc.VesaSetWindowPosition(0, 2);
    pc.WriteMemory({BankWindowSegment, 7}, 9);
    ASSERT_EQ(pc.VesaSetMode(0x101), 0x004F);
    EXPECT_TRUE(pc.video().graphicsMode());
    EXPECT_EQ(pc.video().windowPosition(), 0);
    EXPECT_EQ(pc.video().byteAt(2 * 65536 + 7), 0);
    EXPECT_EQ(pc.video().windowSwitchCount(), 1U);

    pc.WriteMemory({BankWindowSegment, 1}, 0x77);
    EXPECT_EQ(pc.video().frame()[1], 0x77);

    pc.BiosSetVideoMode(3);
    EXPECT_FALSE(pc.video().graphicsMode());
}

TEST(Vesa, WithoutVesaEveryCallFailsAndNothingChanges) {
    VirtualPcOptions options;
    options.vesa = false;
    VirtualPc pc(options);
    std::uint8_t block[256] = {};
    EXPECT_NE(pc.VesaModeInfo(0x101, block), 0x004F);
    EXPECT_NE(pc.VesaSetMode(0x101), 0x004F);
    EXPECT_NE(pc.VesaSetWindowPosition(0, 1), 0x004F);
    EXPECT_FALSE(pc.video().graphicsMode());
    EXPECT_EQ(pc.video().windowSwitchCount(), 0U);
}

TEST(Vesa, OnlyMode101AndWindowAAreThere) {
    VirtualPc pc;
    EXPECT_NE(pc.VesaSetMode(0x103), 0x004F);
    EXPECT_NE(pc.VesaSetMode(0x4101), 0x004F);  // no linear frame buffer
    EXPECT_FALSE(pc.video().graphicsMode());
    pc.VesaSetMode(0x101);
    EXPECT_NE(pc.VesaSetWindowPosition(1, 1), 0x004F);
    EXPECT_EQ(pc.video().windowPosition(), 0);
    EXPECT_EQ(pc.video().windowSwitchCount(), 0U);
}

// Mode 3 is the same mode through the BIOS and through VESA: text shown,
// the BIOS palette back, and the text memory cleared unless the keep bit
// (7 for the BIOS, 15 for VESA) is set.
TEST(TextMode, EveryWayInShowsTextWithTheDefaultPalette) {
    struct Case {
        const char* name;
        bool vesa;
        std::uint16_t mode;
        bool keeps;
    };
    for (const Case& c :
         {Case{"BIOS 03h", false, 0x03, false}, Case{"BIOS 83h", false, 0x83, true},
          Case{"VESA 0003h", true, 0x0003, false}, Case{"VESA 8003h", true, 0x8003, true}}) {
        VirtualPc pc;
        pc.DosPrint("kept$");
        ASSERT_EQ(pc.VesaSetMode(0x101), 0x004F) << c.name;
        pc.PortWrite(0x3C8, 1);
        for (int i = 0; i < 3; ++i) {
            pc.PortWrite(0x3C9, 63);
        }
        if (c.vesa) {
            EXPECT_EQ(pc.VesaSetMode(c.mode), 0x004F) << c.name;
        } else {
            pc.BiosSetVideoMode(static_cast<std::uint8_t>(c.mode));
        }
        EXPECT_FALSE(pc.video().graphicsMode()) << c.name;
        EXPECT_EQ(pc.ports().dac(1), (std::array<std::uint8_t, 3>{0, 0, 42})) << c.name;
        EXPECT_EQ(pc.text().character(0, 0), c.keeps ? 'k' : ' ') << c.name;
        EXPECT_EQ(pc.text().cursorColumn(), c.keeps ? 4 : 0) << c.name;
    }
}

TEST(Dac, IndexThenThreeWritesWithAutoIncrementKeepingSixBits) {
    VirtualPc pc;
    pc.PortWrite(0x3C8, 254);
    for (const int value : {0xFF, 0x40, 0x3F, 1, 2, 3, 4, 5, 6}) {
        pc.PortWrite(0x3C9, static_cast<std::uint8_t>(value));
    }
    EXPECT_EQ(pc.ports().dac(254), (std::array<std::uint8_t, 3>{63, 0, 63}));
    EXPECT_EQ(pc.ports().dac(255), (std::array<std::uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(pc.ports().dac(0), (std::array<std::uint8_t, 3>{4, 5, 6}));  // wraps to 0

    // A new index starts a new entry even after a partial one.
    pc.PortWrite(0x3C8, 10);
    pc.PortWrite(0x3C9, 7);
    pc.PortWrite(0x3C8, 20);
    for (const int value : {8, 9, 10}) {
        pc.PortWrite(0x3C9, static_cast<std::uint8_t>(value));
    }
    EXPECT_EQ(pc.ports().dac(10)[0], 7);
    EXPECT_EQ(pc.ports().dac(20), (std::array<std::uint8_t, 3>{8, 9, 10}));
}

TEST(GraphicsController, IndexThenDataSetsARegister) {
    VirtualPc pc;
    const std::pair<std::uint8_t, std::uint8_t> writes[] = {
        {1, 0}, {5, 0x40}, {3, 0x18}, {8, 0xFF}};
    for (const auto& [index, value] : writes) {
        pc.PortWrite(0x3CE, index);
        pc.PortWrite(0x3CF, value);
    }
    for (const auto& [index, value] : writes) {
        EXPECT_EQ(pc.ports().graphicsControllerRegister(index), value);
    }
    pc.PortWrite(0x3CE, 200);  // no such register
    pc.PortWrite(0x3CF, 1);
    EXPECT_EQ(pc.ports().graphicsControllerRegister(200), 0);
    EXPECT_EQ(pc.ports().graphicsControllerRegister(8), 0xFF);
}

}  // namespace
}  // namespace zx::machine
