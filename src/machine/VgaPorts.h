#pragma once

// The VGA registers the reader writes: the DAC (write index 3C8h, data
// 3C9h) and the graphics controller (index 3CEh, data 3CFh).

#include <array>
#include <cstdint>

namespace zx::machine {

class VgaPorts {
  public:
    static constexpr std::uint16_t DacWriteIndex = 0x3C8;
    static constexpr std::uint16_t DacData = 0x3C9;
    static constexpr std::uint16_t GraphicsIndex = 0x3CE;
    static constexpr std::uint16_t GraphicsData = 0x3CF;
    static constexpr std::uint8_t GraphicsRegisterCount = 9;

    VgaPorts() { loadDefaultPalette(); }

    // False for a port this machine has nothing behind; the write is dropped.
    bool write(std::uint16_t port, std::uint8_t value);

    // What a BIOS mode set loads: the 16 text colours in entries 0 to 15, a
    // grey ramp in 16 to 31, the rest black; the DAC index back at 0.
    void loadDefaultPalette();

    std::array<std::uint8_t, 3> dac(std::uint8_t index) const { return dac_[index]; }
    std::uint8_t graphicsControllerRegister(std::uint8_t index) const {
        return index < GraphicsRegisterCount ? graphics_[index] : std::uint8_t{0};
    }

  private:
    std::array<std::array<std::uint8_t, 3>, 256> dac_{};
    std::uint8_t dacIndex_ = 0;
    std::uint8_t dacComponent_ = 0;
    std::array<std::uint8_t, GraphicsRegisterCount> graphics_{};
    std::uint8_t graphicsIndex_ = 0;
};

// The 16 colours of the text screen, as 6-bit DAC components.
std::array<std::uint8_t, 3> TextColour(std::uint8_t index);

}  // namespace zx::machine
