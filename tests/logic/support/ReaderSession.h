#pragma once

// A whole run of the reader on the test ZANDREX.EXE (test pictures and test
// articles), scripted from the contents on: the start screen and the title
// are dismissed first.

#include <cstdint>
#include <vector>

#include "TempDirectory.h"
#include "machine/VirtualPc.h"
#include "platform/ScanCodes.h"
#include "support/ProgramFileImage.h"
#include "support/ScriptedInput.h"

namespace zx::testing {

// Cursor positions whose hit point (12 rows lower) lies on a button.
namespace at {
inline constexpr int SaveX = 60, SaveY = 390, EnterX = 20, EnterY = 390, LeftX = 20, LeftY = 415,
                     RightX = 60, RightY = 415, ExitX = 20, ExitY = 445, OtherX = 60, OtherY = 445;
}

class ReaderSession {
  public:
    explicit ReaderSession(machine::VirtualPcOptions options = {});

    machine::VirtualPc& pc() { return *pc_; }
    ScriptedInput& script() { return *script_; }
    const std::filesystem::path& directory() const { return directory_.path(); }

    // Down presses from entry 1 of page 1 to the entry of `article`, then Enter.
    ScriptedInput& OpenArticle(int article);

    // Runs the reader until it ends or waits.
    RunOutcome Run();

    // XMS moves so far; a full redraw restores the snapshot in five.
    int SnapshotMoves() const;

  private:
    TempDirectory directory_;
    ProgramFileImage image_;
    std::unique_ptr<machine::VirtualPc> pc_;
    std::unique_ptr<ScriptedInput> script_;
};

std::vector<std::uint8_t> FrameCopy(const machine::VirtualPc& pc);

}  // namespace zx::testing
