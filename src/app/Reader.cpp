#include "app/Reader.h"

#include "app/ReaderState.h"
#include "app/StartScreen.h"
#include "app/Texts.h"
#include "data/ProgramFile.h"
#include "pointer/Mouse.h"
#include "screen/Snapshot.h"
#include "screen/VideoMode.h"

namespace zx::app {
namespace {

// Prints the message and ends the program; DosTerminate does not come back.
void Fatal(Platform& pc, const char* message) {
    pc.DosPrint(message);
    pc.DosTerminate(0);
}

// The checks, in this order; the first that fails ends the program.
void StartUp(Platform& pc, ReaderState& state) {
    if (!pointer::DetectMouse(pc)) {
        Fatal(pc, MouseMessage);
    }
    if (!screen::DetectXms(pc, state.Snapshot)) {
        Fatal(pc, XmsMessage);
    }
    screen::QueryModeInfo(pc, state.Frame);
    if (!data::OpenProgramFile(pc, state.File)) {
        Fatal(pc, ProgramFileMessage);
    }
    ShowStartScreen(pc);
    WaitForKey(pc);
}

void ShutDown(Platform& pc) {
    screen::EnterTextMode(pc);
    pc.DosPrint(ClosingText);
    pc.DosTerminate(0);
}

}  // namespace

void RunReader(Platform& pc) {
    ReaderState state;
    StartUp(pc, state);
    ShutDown(pc);
}

}  // namespace zx::app
