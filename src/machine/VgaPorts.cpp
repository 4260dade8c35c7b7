#include "machine/VgaPorts.h"

namespace zx::machine {

std::array<std::uint8_t, 3> TextColour(std::uint8_t index) {
    const auto level = [index](unsigned bit) {
        const bool on = ((static_cast<unsigned>(index) >> bit) & 1U) != 0;
        const bool bright = (index & 8U) != 0;
        return static_cast<std::uint8_t>((on ? 0x2A : 0) + (bright ? 0x15 : 0));
    };
    if ((index & 0x0F) == 6) {
        return {0x2A, 0x15, 0x00};  // brown, not dark yellow
    }
    return {level(2), level(1), level(0)};
}

void VgaPorts::loadDefaultPalette() {
    for (unsigned i = 0; i < dac_.size(); ++i) {
        if (i < 16) {
            dac_[i] = TextColour(static_cast<std::uint8_t>(i));
        } else if (i < 32) {
            const auto grey = static_cast<std::uint8_t>((i - 16) * 63 / 15);
            dac_[i] = {grey, grey, grey};
        } else {
            dac_[i] = {0, 0, 0};
        }
    }
    dacIndex_ = 0;
    dacComponent_ = 0;
}

bool VgaPorts::write(std::uint16_t port, std::uint8_t value) {
    switch (port) {
        case DacWriteIndex:
            dacIndex_ = value;
            dacComponent_ = 0;
            return true;
        case DacData:
            // The DAC keeps the low 6 bits; after blue the index moves on.
            dac_[dacIndex_][dacComponent_] = value & 0x3F;
            if (++dacComponent_ == 3) {
                dacComponent_ = 0;
                ++dacIndex_;
            }
            return true;
        case GraphicsIndex:
            graphicsIndex_ = value;
            return true;
        case GraphicsData:
            if (graphicsIndex_ < GraphicsRegisterCount) {
                graphics_[graphicsIndex_] = value;
            }
            return true;
        default:
            return false;
    }
}

}  // namespace zx::machine
