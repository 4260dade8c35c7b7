#include "screen/PixelRun.h"

namespace zx::screen {

void PixelRun::fillAcrossBanks(std::uint8_t value, std::uint16_t count) {
    while (count > 0) {
        if (room_ == 0) {
            offset_ = LocateLinear(pc_, frame_, linear_);
            room_ = BankSize - offset_;
        }
        const auto part = static_cast<std::uint16_t>(count < room_ ? count : room_);
        FillWindow(pc_, offset_, part, value);
        advance(part);
        count = static_cast<std::uint16_t>(count - part);
    }
}

}  // namespace zx::screen
