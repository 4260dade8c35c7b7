#pragma once

// The virtual PC: a deterministic DOS PC on the host, with the services the
// reader calls. Tests, the headless runner and the window drive a program
// through it and look at what it did.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "machine/DosFiles.h"
#include "machine/Keyboard.h"
#include "machine/MouseDriver.h"
#include "machine/MouseVector.h"
#include "machine/RealModeMemory.h"
#include "machine/ServiceFaults.h"
#include "machine/TextScreen.h"
#include "machine/Trace.h"
#include "machine/VgaPorts.h"
#include "machine/VideoMemory.h"
#include "machine/XmsDriver.h"
#include "platform/Platform.h"

namespace zx::machine {

struct VirtualPcOptions {
    std::filesystem::path directory = ".";  // DOS files live here (the "current directory")
    // Not empty: the DOS name `issueDosName` stands for this host file, read
    // only, wherever it lies and whatever its name (as an emulator mounts
    // it); every other name stays in `directory`.
    std::filesystem::path issueFile = {};
    // The DOS name the reader opens its own program file by (in any case;
    // a name DOS would refuse stands for nothing).
    std::string issueDosName = "ZANDREX.EXE";
    // true: `directory` need not exist; the first DOS create makes it, with
    // its parents (a front-end's save folder, made only when something is
    // saved).
    bool makeDirectory = false;
    bool mouse = true;  // false: no mouse driver (reset gives 0)
    // The interrupt 33h vector: at a driver (which `mouse` says answers or
    // not), or at no driver (0000:0000 or an IRET: a reset gives AX back).
    MouseVector mouseVector = MouseVector::Driver;
    bool xms = true;  // false: 2Fh 4300h gives AL != 80h
    std::uint16_t xmsVersion = 0x0300;
    bool vesa = true;                  // false: 4F01h/4F02h/4F05h fail (AX != 004Fh), mode not set
    std::uint16_t granularityKb = 64;  // WinGranularity reported by 4F01h (any value, for tests)
    // The service calls that fail (machine/ServiceFaults.h).
    std::vector<ServiceFailure> failures = {};
    int shortWriteBytes = -1;             // >=0: a DOS write writes at most this many bytes
    bool shortWriteReportsWhole = false;  // and reports the whole count written
    std::size_t keyBufferSize = 15;
};

// Thrown by DosTerminate; the logic never catches it.
struct ProgramTerminated {
    std::uint8_t exitCode;
};

// Thrown by a key read that finds the buffer empty when no poll hook is set:
// nothing could ever deliver a key, and a real BIOS would wait forever.
struct WaitingForKey {};

enum class PollKind { KeyTest, KeyRead, MouseQuery };

class VirtualPc final : public zx::Platform {
  public:
    explicit VirtualPc(VirtualPcOptions options = {});

    // DOS.
    void DosPrint(const char* text) override;
    [[noreturn]] void DosTerminate(std::uint8_t exitCode) override;
    DosResult DosOpen(const char* name, std::uint8_t accessMode) override;
    DosResult DosCreate(const char* name, std::uint16_t attributes) override;
    DosResult DosRead(std::uint16_t handle, void* buffer, std::uint16_t count) override;
    DosResult DosWrite(std::uint16_t handle, const void* buffer, std::uint16_t count) override;
    DosResult DosClose(std::uint16_t handle) override;
    DosResult DosSeek(std::uint16_t handle, SeekMethod method, std::uint32_t distance) override;
    DosResult DosDelete(const char* name) override;
    DosResult DosRename(const char* oldName, const char* newName) override;

    // Video.
    void BiosSetVideoMode(std::uint8_t mode) override;
    std::uint16_t VesaModeInfo(std::uint16_t mode, std::uint8_t (&block)[256]) override;
    std::uint16_t VesaSetMode(std::uint16_t mode) override;
    std::uint16_t VesaSetWindowPosition(std::uint8_t window, std::uint16_t position) override;
    std::uint8_t ReadMemory(FarAddress address) override;
    void WriteMemory(FarAddress address, std::uint8_t value) override;
    void WriteMemoryBits(FarAddress address, std::uint8_t bits, std::uint8_t value) override;
    void FillMemory(FarAddress address, std::uint16_t count, std::uint8_t value) override;
    void PortWrite(std::uint16_t port, std::uint8_t value) override;

    // Keyboard and mouse.
    KeyPress BiosReadKey() override;
    bool BiosKeyWaiting() override;
    std::uint16_t MouseReset() override;
    MouseState MouseQuery() override;
    void MouseSetPosition(std::uint16_t x, std::uint16_t y) override;
    void MouseHorizontalRange(std::uint16_t min, std::uint16_t max) override;
    void MouseVerticalRange(std::uint16_t min, std::uint16_t max) override;

    // XMS.
    std::uint8_t XmsInstallationCheck() override;
    FarAddress XmsEntryPoint() override;
    XmsResult XmsGetVersion(FarAddress entry) override;
    XmsResult XmsAllocate(FarAddress entry, std::uint16_t kilobytes) override;
    XmsResult XmsFree(FarAddress entry, std::uint16_t handle) override;
    XmsResult XmsMove(FarAddress entry, const XmsMoveStructure& move) override;

    // Inspection: the devices as they stand, read only.
    const VideoMemory& video() const { return video_; }
    const VgaPorts& ports() const { return ports_; }
    const TextScreen& text() const { return text_; }
    const MouseDriver& mouse() const { return mouse_; }
    const Keyboard& keyboard() const { return keyboard_; }
    const XmsDriver& xms() const { return xms_; }
    const DosFiles& files() const { return files_; }
    // The calls of each service so far, and how many of them were made to fail.
    const ServiceFaults& faults() const { return faults_; }
    // One line per service call while tracing is on; accesses to the video
    // and text memory and writes to the VGA ports are not service calls and
    // are not traced. A read of any other memory (the interrupt vectors) is.
    const Trace& trace() const { return trace_; }
    void setTracing(bool on) { trace_.setEnabled(on); }
    // Grows with every call that may change what the screen shows (memory
    // and port writes, mode sets, DOS print, XMS moves), so a front-end can
    // tell that nothing was drawn since it last looked without comparing
    // frames.
    std::uint64_t screenChanges() const { return screenChanges_; }

    // Input: what a person or a script does.
    bool pushKey(std::uint8_t scanCode, std::uint8_t character);
    void moveMouse(int x, int y) { mouse_.move(x, y); }
    void setMouseButtons(std::uint16_t buttons) { mouse_.setButtons(buttons); }

    // Called at every input poll (key test, key read, mouse query) before the
    // service answers. A key read on an empty buffer calls it again and again
    // until a key is there, since a real BIOS read waits: the hook must
    // deliver a key or throw.
    void setPollHook(std::function<void(PollKind)> hook) { pollHook_ = std::move(hook); }
    // Called by DosTerminate once DOS has closed the program's files, just
    // before it throws ProgramTerminated. A front-end that cannot catch the
    // throw (the browser build has no C++ exceptions) ends the run inside
    // the hook and never returns from it.
    void setTerminateHook(std::function<void(std::uint8_t)> hook) {
        terminateHook_ = std::move(hook);
    }

  private:
    // Whether the mouse calls reach a driver that is there.
    bool mouseAnswers() const { return options_.mouse && ReachesDriver(options_.mouseVector); }

    // Mode 3, set through the BIOS or VESA: the text screen shown with the
    // default palette, its memory cleared unless the caller keeps it.
    void enterTextMode(bool keepMemory);
    void poll(PollKind kind);
    bool xmsEntryValid(FarAddress entry) const;

    VirtualPcOptions options_;
    Trace trace_;
    TextScreen text_;
    VideoMemory video_;
    VgaPorts ports_;
    RealModeMemory memory_;
    Keyboard keyboard_;
    MouseDriver mouse_;
    ServiceFaults faults_;
    XmsDriver xms_;
    DosFiles files_;
    std::function<void(PollKind)> pollHook_;
    std::function<void(std::uint8_t)> terminateHook_;
    std::uint64_t screenChanges_ = 0;
};

}  // namespace zx::machine
