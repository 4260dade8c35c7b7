#pragma once

// The VBE ModeInfoBlock that 4F01h gives for mode 101h.

#include <cstdint>

namespace zx::machine {

void FillModeInfoBlock101(std::uint8_t (&block)[256], std::uint16_t granularityKb);

}  // namespace zx::machine
