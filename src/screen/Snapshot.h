#pragma once

// The ScreenSnapshot: the composed main screen kept in a 320 KB block of
// extended memory and put back whole before every page is drawn.

#include <cstdint>

#include "platform/Platform.h"
#include "screen/FrameBuffer.h"

namespace zx::screen {

struct ScreenSnapshot {
    FarAddress XmsEntry;               // the XMS driver's entry point
    std::uint16_t SnapshotHandle = 0;  // the block's handle once allocated
};

// Room for five banks, the last one partly shown: 320 KB.
inline constexpr std::uint16_t SnapshotKilobytes = (FullBanks + 1) * BankKilobytes;

// Finds an XMS driver of a version above 2.00 and keeps its entry point.
bool DetectXms(Platform& pc, ScreenSnapshot& snapshot);

// Allocates the block and copies the shown frame into it, bank by bank.
// False when the block cannot be allocated: nothing is held then and the
// screen is as it was. A failed move of one of the four full banks frees the
// block and ends the program in text mode, with no message.
[[nodiscard]] bool SaveScreenSnapshot(Platform& pc, FrameBuffer& frame, ScreenSnapshot& snapshot);

// Copies the frame back from the block; a failed move of a full bank frees
// the block and ends the program the same way. Both copies leave bank 4 in
// the window.
void RestoreScreenSnapshot(Platform& pc, FrameBuffer& frame, const ScreenSnapshot& snapshot);

void FreeScreenSnapshot(Platform& pc, const ScreenSnapshot& snapshot);

}  // namespace zx::screen
