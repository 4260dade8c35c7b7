#pragma once

// The machine as the reader sees it: the DOS, BIOS, VESA, VGA, mouse and XMS
// services of a DOS PC, one call each, with the registers a real-mode caller
// passes and gets back. The logic reaches the machine through this interface
// only. On the host it is the virtual PC; a DOS build would issue the
// interrupts themselves.
//
// There is no virtual destructor: a freestanding 16-bit build has no
// operator delete, and no one deletes a platform through this interface.

#include <cstdint>

namespace zx {

// A real-mode address, segment:offset.
struct FarAddress {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
};

inline constexpr std::uint16_t BankWindowSegment = 0xA000;
inline constexpr std::uint16_t TextMemorySegment = 0xB800;

// Outcome of a DOS call: the carry flag and AX (on carry, AX is the DOS
// error code). DX carries the high word of a file position after a seek.
struct DosResult {
    bool carry = false;
    std::uint16_t ax = 0;
    std::uint16_t dx = 0;
};

// DOS error codes the platform gives back.
enum class DosError : std::uint16_t {
    FileNotFound = 0x02,
    PathNotFound = 0x03,
    TooManyOpenFiles = 0x04,
    AccessDenied = 0x05,
    InvalidHandle = 0x06,
    InvalidAccessCode = 0x0C,
    InvalidFunction = 0x01,
};

// VESA BIOS Extension: the status a function gives back in AX (AL 4Fh: the
// function exists; AH 0: it succeeded, 1: it failed), and the mode the reader
// uses, 640x480 with 256 colours.
inline constexpr std::uint16_t VesaSuccess = 0x004F;
inline constexpr std::uint16_t VesaFailed = 0x014F;
inline constexpr std::uint16_t VesaMode640x480x256 = 0x101;

enum class SeekMethod : std::uint8_t { FromStart = 0, FromCurrent = 1, FromEnd = 2 };

// BIOS keyboard: AH scan code, AL character.
struct KeyPress {
    std::uint8_t scanCode = 0;
    std::uint8_t character = 0;
};

// Mouse driver function 3: BX buttons (bit 0 left, bit 1 right, bit 2
// middle), CX x, DX y.
struct MouseState {
    std::uint16_t buttons = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
};

inline constexpr std::uint16_t MouseLeftButton = 0x01;
inline constexpr std::uint16_t MouseRightButton = 0x02;
inline constexpr std::uint16_t MouseMiddleButton = 0x04;

// What an XMS driver function gives back: AX (status or version), DX
// (handle after an allocation), BL (error code on failure).
struct XmsResult {
    std::uint16_t ax = 0;
    std::uint16_t dx = 0;
    std::uint8_t bl = 0;
};

// XMS error codes, as the XMS specification numbers them.
enum class XmsError : std::uint8_t {
    None = 0x00,
    NotImplemented = 0x80,
    OutOfMemory = 0xA0,
    OutOfHandles = 0xA1,
    InvalidHandle = 0xA2,
    InvalidSourceHandle = 0xA3,
    InvalidSourceOffset = 0xA4,
    InvalidDestHandle = 0xA5,
    InvalidDestOffset = 0xA6,
    InvalidLength = 0xA7,
};

// The 16-byte structure of XMS function 0Bh, little-endian, as published:
// length (4), source handle (2), source offset (4), destination handle (2),
// destination offset (4). For handle 0 an offset is a real-mode address,
// offset in the low word and segment in the high word.
using XmsMoveStructure = std::uint8_t[16];

class Platform {
  public:
    // DOS, interrupt 21h.
    virtual void DosPrint(const char* text) = 0;                        // 09h, text ends in "$"
    [[noreturn]] virtual void DosTerminate(std::uint8_t exitCode) = 0;  // 4Ch
    virtual DosResult DosOpen(const char* name, std::uint8_t accessMode) = 0;                // 3Dh
    virtual DosResult DosCreate(const char* name, std::uint16_t attributes) = 0;             // 3Ch
    virtual DosResult DosRead(std::uint16_t handle, void* buffer, std::uint16_t count) = 0;  // 3Fh
    virtual DosResult DosWrite(std::uint16_t handle, const void* buffer,
                               std::uint16_t count) = 0;   // 40h
    virtual DosResult DosClose(std::uint16_t handle) = 0;  // 3Eh
    virtual DosResult DosSeek(std::uint16_t handle, SeekMethod method,
                              std::uint32_t distance) = 0;  // 42h; DX:AX new position
    virtual DosResult DosDelete(const char* name) = 0;      // 41h
    virtual DosResult DosRename(const char* oldName,
                                const char* newName) = 0;  // 56h: DS:DX old, ES:DI new

    // BIOS video, interrupt 10h function 00h.
    virtual void BiosSetVideoMode(std::uint8_t mode) = 0;

    // VESA BIOS Extension, interrupt 10h; each gives back AX (004Fh is success).
    virtual std::uint16_t VesaModeInfo(std::uint16_t mode,
                                       std::uint8_t (&block)[256]) = 0;  // 4F01h
    virtual std::uint16_t VesaSetMode(std::uint16_t mode) = 0;           // 4F02h
    virtual std::uint16_t VesaSetWindowPosition(std::uint8_t window,
                                                std::uint16_t position) = 0;  // 4F05h, BH 0

    // Real-mode memory that the reader touches directly: the bank window at
    // A000h and the colour text screen at B800h.
    virtual std::uint8_t ReadMemory(FarAddress address) = 0;
    virtual void WriteMemory(FarAddress address, std::uint8_t value) = 0;
    // Writes `value` to the bytes of the 8 from `address` on whose bit is set
    // in `bits` (bit 7 the byte at `address`), left to right, as that many
    // WriteMemory calls would; the 8 bytes lie within the segment (the
    // offset is at most FFF8h). A glyph's row in one call.
    virtual void WriteMemoryBits(FarAddress address, std::uint8_t bits, std::uint8_t value) = 0;
    // Writes `value` to the `count` bytes from `address` on, as that many
    // WriteMemory calls would; they lie within the segment. A picture's run
    // in one call.
    virtual void FillMemory(FarAddress address, std::uint16_t count, std::uint8_t value) = 0;

    // VGA ports: DAC write index 3C8h and data 3C9h, graphics controller
    // index 3CEh and data 3CFh.
    virtual void PortWrite(std::uint16_t port, std::uint8_t value) = 0;

    // BIOS keyboard, interrupt 16h.
    virtual KeyPress BiosReadKey() = 0;  // 00h: waits, removes the key
    virtual bool BiosKeyWaiting() = 0;   // 01h: tests, leaves the key

    // Mouse driver, interrupt 33h.
    virtual std::uint16_t MouseReset() = 0;  // 0: AX status, 0 when no driver
    virtual MouseState MouseQuery() = 0;     // 3
    virtual void MouseSetPosition(std::uint16_t x, std::uint16_t y) = 0;          // 4
    virtual void MouseHorizontalRange(std::uint16_t min, std::uint16_t max) = 0;  // 7
    virtual void MouseVerticalRange(std::uint16_t min, std::uint16_t max) = 0;    // 8

    // XMS: interrupt 2Fh 4300h (AL 80h when a driver is present) and 4310h
    // (the driver's entry point), then the driver functions through it.
    virtual std::uint8_t XmsInstallationCheck() = 0;
    virtual FarAddress XmsEntryPoint() = 0;
    virtual XmsResult XmsGetVersion(FarAddress entry) = 0;                          // 00h
    virtual XmsResult XmsAllocate(FarAddress entry, std::uint16_t kilobytes) = 0;   // 09h
    virtual XmsResult XmsFree(FarAddress entry, std::uint16_t handle) = 0;          // 0Ah
    virtual XmsResult XmsMove(FarAddress entry, const XmsMoveStructure& move) = 0;  // 0Bh

  protected:
    Platform() = default;
    ~Platform() = default;
    Platform(const Platform&) = default;
    Platform& operator=(const Platform&) = default;
};

}  // namespace zx
