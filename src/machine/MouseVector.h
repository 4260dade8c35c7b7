#pragma once

// The interrupt 33h vector (0000:00CCh, offset then segment) and the first
// byte of the code it points at, as the three kinds of PC leave them: a
// mouse driver installed, no driver and the vector never set, or no driver
// and the vector pointing at a bare IRET (as DOS or a BIOS may leave it).

#include <cstdint>
#include <optional>

namespace zx::machine {

enum class MouseVector : std::uint8_t { Driver, Null, Iret };

// The byte at `linear` that the vector or its target gives, or nothing when
// `linear` is neither.
std::optional<std::uint8_t> MouseVectorByte(MouseVector vector, std::uint32_t linear);

// Whether an interrupt 33h reaches a driver.
inline bool ReachesDriver(MouseVector vector) {
    return vector == MouseVector::Driver;
}

}  // namespace zx::machine
