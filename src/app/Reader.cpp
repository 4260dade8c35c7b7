#include "app/Reader.h"

#include "app/StartScreen.h"
#include "app/Texts.h"
#include "browse/ContentsBrowser.h"
#include "browse/ReaderState.h"
#include "browse/Session.h"
#include "data/ProgramFile.h"
#include "pointer/Mouse.h"
#include "screen/Palette.h"
#include "screen/Picture.h"
#include "screen/Snapshot.h"
#include "screen/VideoMode.h"
#include "text/PageCounters.h"

namespace zx::app {
namespace {

// Prints the message and ends the program; DosTerminate does not come back.
void Fatal(Platform& pc, const char* message) {
    pc.DosPrint(message);
    pc.DosTerminate(0);
}

}  // namespace

void RunStartUpChecks(Platform& pc, browse::ReaderState& state) {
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
}

void ShowTitle(Platform& pc, browse::ReaderState& state) {
    if (!screen::EnterGraphicsMode(pc, state.Frame)) {
        Fatal(pc, VideoMessage);
    }
    screen::ShowPicture(pc, state.Frame, state.File, screen::TitlePicture);
}

// Applying the palette shows the composed screen in one step.
void ComposeMainScreen(Platform& pc, browse::ReaderState& state) {
    state.Frame.KeepPaletteDark = true;
    screen::ShowPicture(pc, state.Frame, state.File, screen::MainPicture);
    state.Frame.KeepPaletteDark = false;
    screen::DrawWatermark(pc, state.Frame, state.File);
    text::DrawCaption(pc, state.Frame, state.Text);
    if (!screen::SaveScreenSnapshot(pc, state.Frame, state.Snapshot)) {
        screen::EnterTextMode(pc);
        Fatal(pc, NotEnoughXmsMessage);
    }
    screen::ApplyPalette(pc, state.Frame);
    pointer::ConfineMouse(pc);
}

void ShutDown(Platform& pc, browse::ReaderState& state) {
    screen::ShowPicture(pc, state.Frame, state.File, screen::FirstFarewellPicture);
    WaitForKey(pc);
    screen::ShowPicture(pc, state.Frame, state.File, screen::SecondFarewellPicture);
    WaitForKey(pc);
    screen::FreeScreenSnapshot(pc, state.Snapshot);
    screen::EnterTextMode(pc);
    pc.DosPrint(ClosingText);
    pc.DosTerminate(0);
}

void RunReader(Platform& pc) {
    browse::ReaderState state;
    RunStartUpChecks(pc, state);
    ShowStartScreen(pc);
    WaitForKey(pc);
    ShowTitle(pc, state);
    WaitForKey(pc);
    ComposeMainScreen(pc, state);
    browse::Session session{pc, state};
    browse::ContentsBrowser(session);
    ShutDown(pc, state);
}

}  // namespace zx::app
