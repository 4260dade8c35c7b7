#pragma once

// The services of the DOS platform: each is the DOS, BIOS, VESA, mouse or
// XMS call itself, the VGA registers are the ports, and the bank window and
// the text screen are read and written at their segments. The real
// program's platform is DosPlatform (DosPlatform.h), these services and
// nothing more; the probe build's, ProbePlatform (ProbePlatform.h), adds its
// probe to a few of them.

#include "frontends/dos/OwnPath.h"
#include "platform/Platform.h"

namespace zx::dos {

class DosServices : public Platform {
  public:
    void DosPrint(const char* text) override;
    [[noreturn]] void DosTerminate(std::uint8_t exitCode) override;
    // The program's own file, "ZANDREX.EXE", opens by the full path DOS
    // gave at start-up when there is one, so it is found from any folder;
    // every other name (the saves) stays in the current folder.
    DosResult DosOpen(const char* name, std::uint8_t accessMode) override;
    DosResult DosCreate(const char* name, std::uint16_t attributes) override;
    DosResult DosRead(std::uint16_t handle, void* buffer, std::uint16_t count) override;
    DosResult DosWrite(std::uint16_t handle, const void* buffer, std::uint16_t count) override;
    DosResult DosClose(std::uint16_t handle) override;
    DosResult DosSeek(std::uint16_t handle, SeekMethod method, std::uint32_t distance) override;
    DosResult DosDelete(const char* name) override;
    DosResult DosRename(const char* oldName, const char* newName) override;

    void BiosSetVideoMode(std::uint8_t mode) override;
    std::uint16_t VesaModeInfo(std::uint16_t mode, std::uint8_t (&block)[256]) override;
    std::uint16_t VesaSetMode(std::uint16_t mode) override;
    std::uint16_t VesaSetWindowPosition(std::uint8_t window, std::uint16_t position) override;

    std::uint8_t ReadMemory(FarAddress address) override;
    void WriteMemory(FarAddress address, std::uint8_t value) override;
    void WriteMemoryBits(FarAddress address, std::uint8_t bits, std::uint8_t value) override;
    void FillMemory(FarAddress address, std::uint16_t count, std::uint8_t value) override;
    void PortWrite(std::uint16_t port, std::uint8_t value) override;

    KeyPress BiosReadKey() override;
    bool BiosKeyWaiting() override;

    std::uint16_t MouseReset() override;
    MouseState MouseQuery() override;
    void MouseSetPosition(std::uint16_t x, std::uint16_t y) override;
    void MouseHorizontalRange(std::uint16_t min, std::uint16_t max) override;
    void MouseVerticalRange(std::uint16_t min, std::uint16_t max) override;

    std::uint8_t XmsInstallationCheck() override;
    FarAddress XmsEntryPoint() override;
    XmsResult XmsGetVersion(FarAddress entry) override;
    XmsResult XmsAllocate(FarAddress entry, std::uint16_t kilobytes) override;
    XmsResult XmsFree(FarAddress entry, std::uint16_t handle) override;
    XmsResult XmsMove(FarAddress entry, const XmsMoveStructure& move) override;

  protected:
    DosServices() = default;

    // Puts the bank window's segment in FS for the whole run (RealMode.h)
    // and looks up the program's own path from the PSP at `pspSegment`.
    // The final platform's constructor calls it first. DosServices's own
    // constructor only sets the table of virtual functions, which the final
    // class's then replaces: GCC drops the first as a dead store, sees no
    // DosServices of its own, and turns the logic's calls through Platform&
    // into direct calls to the final class's functions.
    void Start(std::uint16_t pspSegment);

  private:
    char ownPath_[OwnPathSize];
    bool hasOwnPath_;
};

}  // namespace zx::dos
