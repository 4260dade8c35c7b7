#pragma once

// Article text is stored with every byte combined with the ScrambleKey by
// exclusive-or; applying the same operation again gives the stored byte back.

#include <cstdint>

#include "data/IssueTables.h"

namespace zx::data {

inline std::uint8_t Descramble(std::uint8_t byte) {
    return static_cast<std::uint8_t>(byte ^ ScrambleKey);
}

// Descrambles (or scrambles back) the first `count` bytes of `bytes` in place.
inline void DescrambleInPlace(std::uint8_t* bytes, std::uint16_t count) {
    for (std::uint16_t i = 0; i < count; ++i) {
        bytes[i] = Descramble(bytes[i]);
    }
}

}  // namespace zx::data
