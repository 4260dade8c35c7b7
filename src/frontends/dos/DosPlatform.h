#pragma once

// The platform of the real program: each service is the DOS, BIOS, VESA,
// mouse or XMS call itself, the VGA registers are the ports, and the bank
// window and the text screen are read and written at their segments.
//
// DosServices holds the services; DosPlatform, final, is the real program's
// platform, and ProbePlatform (ProbePlatform.h) the probe build's. Each build
// constructs one of the two, so GCC sees one Platform there and turns the
// logic's calls through Platform& into direct calls.

#include "frontends/dos/OwnPath.h"
#include "frontends/dos/RealMode.h"
#include "platform/Platform.h"

// Start.S: puts back the INT 23h and INT 24h vectors it replaced at the start.
extern "C" void RestoreDosVectors();

namespace zx::dos {

inline constexpr std::uint8_t DosVector = 0x21;
inline constexpr std::uint8_t VideoVector = 0x10;
inline constexpr std::uint8_t KeyboardVector = 0x16;
inline constexpr std::uint8_t MouseVector = 0x33;
inline constexpr std::uint8_t MultiplexVector = 0x2F;

class DosServices : public Platform {
  public:
    void DosPrint(const char* text) override;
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

    std::uint16_t MouseReset() override;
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

    // The calls of the four services the probe build adds to: the final
    // platform overrides each, DosPlatform with the call alone, ProbePlatform
    // with its probe around it. DosServices does not override them itself:
    // with two overriders of a service GCC keeps the logic's calls of it
    // indirect through part of its work, and the probe build would no longer
    // be the real program's code with the probe added. Always inlined, so
    // that each override is the call itself.
    [[gnu::always_inline, noreturn]] void Terminate(std::uint8_t exitCode) {
        RestoreDosVectors();
        Registers r;
        r.eax = 0x4C00 | exitCode;  // AH 4Ch, AL the exit code
        Interrupt<DosVector>(r);
        __builtin_unreachable();
    }
    // Function 00h: AH scan code, AL character.
    [[gnu::always_inline]] KeyPress ReadKey() {
        Registers r;
        r.eax = 0x0000;
        Interrupt<KeyboardVector>(r);
        return KeyPress{static_cast<std::uint8_t>(r.ax() >> 8), r.al()};
    }
    // Function 01h: ZF clear when a key is waiting.
    [[gnu::always_inline]] bool KeyWaiting() {
        Registers r;
        r.eax = 0x0100;
        Interrupt<KeyboardVector>(r);
        return !r.zero();
    }
    // Function 3: BX buttons, CX x, DX y.
    [[gnu::always_inline]] MouseState QueryMouse() {
        Registers r;
        r.eax = 3;
        Interrupt<MouseVector>(r);
        return MouseState{r.bx(), r.cx(), r.dx()};
    }

    // Puts the bank window's segment in FS for the whole run (RealMode.h)
    // and looks up the program's own path from the PSP at `pspSegment`.
    // The final platform's constructor calls it first. DosServices's own
    // constructor does nothing but set the table of virtual functions, which
    // the final class's constructor sets again at once: GCC drops the first
    // store and, with it, DosServices's table, so no DosServices of its own
    // is left to keep calls indirect.
    void Start(std::uint16_t pspSegment);

  private:
    char ownPath_[OwnPathSize];
    bool hasOwnPath_;
};

class DosPlatform final : public DosServices {
  public:
    explicit DosPlatform(std::uint16_t pspSegment) { Start(pspSegment); }

    [[noreturn]] void DosTerminate(std::uint8_t exitCode) override;
    KeyPress BiosReadKey() override;
    bool BiosKeyWaiting() override;
    MouseState MouseQuery() override;
};

}  // namespace zx::dos
