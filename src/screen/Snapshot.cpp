#include "screen/Snapshot.h"

#include "platform/LittleEndian.h"
#include "screen/Banks.h"
#include "screen/VideoMode.h"

namespace zx::screen {
namespace {

constexpr std::uint8_t XmsPresent = 0x80;
constexpr std::uint16_t XmsMinimumVersion = 0x0200;  // must be above this
constexpr std::uint16_t XmsSuccess = 1;

// The bank window as a real-mode address: segment in the high word.
constexpr std::uint32_t WindowAddress = std::uint32_t{BankWindowSegment} << 16;

// Fills the published move structure and calls driver function 0Bh.
bool MoveBlock(Platform& pc, const ScreenSnapshot& snapshot, std::uint32_t length,
               std::uint16_t sourceHandle, std::uint32_t sourceOffset, std::uint16_t destHandle,
               std::uint32_t destOffset) {
    XmsMoveStructure move = {};
    WriteDoubleWord(&move[0], length);
    WriteWord(&move[4], sourceHandle);
    WriteDoubleWord(&move[6], sourceOffset);
    WriteWord(&move[10], destHandle);
    WriteDoubleWord(&move[12], destOffset);
    return pc.XmsMove(snapshot.XmsEntry, move).ax == XmsSuccess;
}

// Gives the block back before the program ends, or DOS would keep it lost
// until the next reboot.
void AbandonGraphics(Platform& pc, const ScreenSnapshot& snapshot) {
    FreeScreenSnapshot(pc, snapshot);
    EnterTextMode(pc);
    pc.DosTerminate(0);
}

enum class Direction { IntoBlock, OutOfBlock };

// Moves the shown frame between the bank window and the block, bank by bank
// from the start of the window each time; a failed move of a full bank ends
// the program, the last, partly shown bank's is not looked at. Leaves bank
// 4 in the window.
void CopyFrame(Platform& pc, FrameBuffer& frame, const ScreenSnapshot& snapshot,
               Direction direction) {
    const auto move = [&](std::uint32_t length, std::uint32_t blockOffset) {
        return direction == Direction::IntoBlock
                   ? MoveBlock(pc, snapshot, length, 0, WindowAddress, snapshot.SnapshotHandle,
                               blockOffset)
                   : MoveBlock(pc, snapshot, length, snapshot.SnapshotHandle, blockOffset, 0,
                               WindowAddress);
    };
    SetBank(pc, frame, 0);
    for (std::uint8_t k = 0; k < FullBanks; ++k) {
        if (!move(BankSize, k * BankSize)) {
            AbandonGraphics(pc, snapshot);
        }
        SetBank(pc, frame, static_cast<std::uint8_t>(frame.CurrentBank + 1));
    }
    move(LastBankShownBytes, FullBanks * BankSize);
}

}  // namespace

bool DetectXms(Platform& pc, ScreenSnapshot& snapshot) {
    if (pc.XmsInstallationCheck() != XmsPresent) {
        return false;
    }
    snapshot.XmsEntry = pc.XmsEntryPoint();
    return pc.XmsGetVersion(snapshot.XmsEntry).ax > XmsMinimumVersion;
}

bool SaveScreenSnapshot(Platform& pc, FrameBuffer& frame, ScreenSnapshot& snapshot) {
    const XmsResult allocated = pc.XmsAllocate(snapshot.XmsEntry, SnapshotKilobytes);
    if (allocated.ax != XmsSuccess) {
        return false;
    }
    snapshot.SnapshotHandle = allocated.dx;
    CopyFrame(pc, frame, snapshot, Direction::IntoBlock);
    return true;
}

void RestoreScreenSnapshot(Platform& pc, FrameBuffer& frame, const ScreenSnapshot& snapshot) {
    CopyFrame(pc, frame, snapshot, Direction::OutOfBlock);
}

void FreeScreenSnapshot(Platform& pc, const ScreenSnapshot& snapshot) {
    pc.XmsFree(snapshot.XmsEntry, snapshot.SnapshotHandle);
}

}  // namespace zx::screen
