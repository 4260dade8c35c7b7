#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/LittleEndian.h"

namespace zx::data {
namespace {

// Values with the top bit of each byte set catch a read that sign-extends a
// byte or shifts it through int; the bytes around the value must stay.
TEST(LittleEndian, WordsAndDoubleWordsGoLowByteFirst) {
    struct Case {
        std::uint32_t value;
        std::array<std::uint8_t, 4> bytes;
    };
    constexpr Case Cases[] = {
        {0x00000000, {0x00, 0x00, 0x00, 0x00}},
        {0x12345678, {0x78, 0x56, 0x34, 0x12}},
        {0x80FF7F01, {0x01, 0x7F, 0xFF, 0x80}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : Cases) {
        std::array<std::uint8_t, 8> buffer{};
        buffer.fill(0xAA);
        WriteDoubleWord(&buffer[2], c.value);
        EXPECT_EQ(buffer, (std::array<std::uint8_t, 8>{0xAA, 0xAA, c.bytes[0], c.bytes[1],
                                                       c.bytes[2], c.bytes[3], 0xAA, 0xAA}))
            << std::hex << c.value;
        EXPECT_EQ(ReadDoubleWord(&buffer[2]), c.value);

        const auto low = static_cast<std::uint16_t>(c.value);
        buffer.fill(0xAA);
        WriteWord(&buffer[3], low);
        EXPECT_EQ(buffer, (std::array<std::uint8_t, 8>{0xAA, 0xAA, 0xAA, c.bytes[0], c.bytes[1],
                                                       0xAA, 0xAA, 0xAA}))
            << std::hex << c.value;
        EXPECT_EQ(ReadWord(&buffer[3]), low);
        EXPECT_EQ(ReadWord(&c.bytes[2]), static_cast<std::uint16_t>(c.value >> 16));
    }
}

}  // namespace
}  // namespace zx::data
