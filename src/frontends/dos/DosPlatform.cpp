#include "frontends/dos/DosPlatform.h"

#include "data/DataAreaLayout.h"
#include "frontends/dos/RealMode.h"

// Start.S: puts back the INT 23h and INT 24h vectors it replaced at the start.
extern "C" void RestoreDosVectors();

namespace zx::dos {
namespace {

constexpr std::uint8_t DosVector = 0x21;
constexpr std::uint8_t VideoVector = 0x10;
constexpr std::uint8_t KeyboardVector = 0x16;
constexpr std::uint8_t MouseVector = 0x33;
constexpr std::uint8_t MultiplexVector = 0x2F;

// A data-segment address as the 16-bit offset a register carries. Every
// object of the program lies in its one 64 KB data segment.
std::uint32_t Near(const void* pointer) {
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

std::uint32_t Function(std::uint8_t ah, std::uint8_t al = 0) {
    return (std::uint32_t{ah} << 8) | al;
}

DosResult Dos(Registers& r) {
    Interrupt<DosVector>(r);
    return DosResult{r.carry(), r.ax(), r.dx()};
}

// Mouse functions 4, 7 and 8 pass two values in CX and DX and give nothing back.
void MouseCall(std::uint16_t function, std::uint16_t cx, std::uint16_t dx) {
    Registers r;
    r.eax = function;
    r.ecx = cx;
    r.edx = dx;
    Interrupt<MouseVector>(r);
}

XmsResult Xms(FarAddress entry, Registers& r) {
    r.farSegment = entry.segment;
    r.farOffset = entry.offset;
    FarCall(r);
    return XmsResult{r.ax(), r.dx(), r.bl()};
}

bool SameName(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

}  // namespace

DosPlatform::DosPlatform(std::uint16_t pspSegment) {
    LoadWindowSegment();
    hasOwnPath_ = FindOwnPath(pspSegment, ownPath_);
#ifdef ZX_DOS_PROBE
    probe_.start(*this);
#endif
}

void DosPlatform::DosPrint(const char* text) {
    Registers r;
    r.eax = Function(0x09);
    r.edx = Near(text);
    Interrupt<DosVector>(r);
}

void DosPlatform::DosTerminate(std::uint8_t exitCode) {
#ifdef ZX_DOS_PROBE
    probe_.terminate(*this);
#endif
    RestoreDosVectors();
    Registers r;
    r.eax = Function(0x4C, exitCode);
    Interrupt<DosVector>(r);
    __builtin_unreachable();
}

DosResult DosPlatform::DosOpen(const char* name, std::uint8_t accessMode) {
    Registers r;
    r.eax = Function(0x3D, accessMode);
    const bool own = hasOwnPath_ && SameName(name, data::ProgramFileName);
    r.edx = Near(own ? ownPath_ : name);
    return Dos(r);
}

DosResult DosPlatform::DosCreate(const char* name, std::uint16_t attributes) {
    Registers r;
    r.eax = Function(0x3C);
    r.ecx = attributes;
    r.edx = Near(name);
    return Dos(r);
}

DosResult DosPlatform::DosRead(std::uint16_t handle, void* buffer, std::uint16_t count) {
    Registers r;
    r.eax = Function(0x3F);
    r.ebx = handle;
    r.ecx = count;
    r.edx = Near(buffer);
    return Dos(r);
}

DosResult DosPlatform::DosWrite(std::uint16_t handle, const void* buffer, std::uint16_t count) {
    Registers r;
    r.eax = Function(0x40);
    r.ebx = handle;
    r.ecx = count;
    r.edx = Near(buffer);
    return Dos(r);
}

DosResult DosPlatform::DosClose(std::uint16_t handle) {
    Registers r;
    r.eax = Function(0x3E);
    r.ebx = handle;
    return Dos(r);
}

DosResult DosPlatform::DosSeek(std::uint16_t handle, SeekMethod method, std::uint32_t distance) {
    Registers r;
    r.eax = Function(0x42, static_cast<std::uint8_t>(method));
    r.ebx = handle;
    r.ecx = distance >> 16;
    r.edx = distance & 0xFFFF;
    return Dos(r);
}

DosResult DosPlatform::DosDelete(const char* name) {
    Registers r;
    r.eax = Function(0x41);
    r.edx = Near(name);
    return Dos(r);
}

// ES:DI is the new name; ES is DS throughout the program.
DosResult DosPlatform::DosRename(const char* oldName, const char* newName) {
    Registers r;
    r.eax = Function(0x56);
    r.edx = Near(oldName);
    r.edi = Near(newName);
    return Dos(r);
}

void DosPlatform::BiosSetVideoMode(std::uint8_t mode) {
    Registers r;
    r.eax = Function(0x00, mode);
    Interrupt<VideoVector>(r);
}

// ES:DI is the block; ES is DS throughout the program.
std::uint16_t DosPlatform::VesaModeInfo(std::uint16_t mode, std::uint8_t (&block)[256]) {
    Registers r;
    r.eax = 0x4F01;
    r.ecx = mode;
    r.edi = Near(block);
    Interrupt<VideoVector>(r);
    return r.ax();
}

std::uint16_t DosPlatform::VesaSetMode(std::uint16_t mode) {
    Registers r;
    r.eax = 0x4F02;
    r.ebx = mode;
    Interrupt<VideoVector>(r);
    return r.ax();
}

std::uint16_t DosPlatform::VesaSetWindowPosition(std::uint8_t window, std::uint16_t position) {
    Registers r;
    r.eax = 0x4F05;
    r.ebx = window;  // BH 0: set the position
    r.edx = position;
    Interrupt<VideoVector>(r);
    return r.ax();
}

std::uint8_t DosPlatform::ReadMemory(FarAddress address) {
    return ReadFar(address.segment, address.offset);
}

void DosPlatform::WriteMemory(FarAddress address, std::uint8_t value) {
    WriteFar(address.segment, address.offset, value);
}

void DosPlatform::WriteMemoryBits(FarAddress address, std::uint8_t bits, std::uint8_t value) {
    if (address.segment == WindowSegment) {
        WriteWindowBits(address.offset, bits, value);
        return;
    }
    for (std::uint16_t j = 0; j < 8; ++j) {
        if ((bits & (0x80 >> j)) != 0) {
            WriteFar(address.segment, static_cast<std::uint16_t>(address.offset + j), value);
        }
    }
}

void DosPlatform::FillMemory(FarAddress address, std::uint16_t count, std::uint8_t value) {
    if (address.segment == WindowSegment) {
        FillWindow(address.offset, count, value);
        return;
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        WriteFar(address.segment, static_cast<std::uint16_t>(address.offset + i), value);
    }
}

void DosPlatform::PortWrite(std::uint16_t port, std::uint8_t value) {
    OutByte(port, value);
}

// The probe build waits by key tests, so that the probe sees the wait.
KeyPress DosPlatform::BiosReadKey() {
#ifdef ZX_DOS_PROBE
    while (!BiosKeyWaiting()) {
    }
#endif
    Registers r;
    r.eax = Function(0x00);
    Interrupt<KeyboardVector>(r);
    const KeyPress key{static_cast<std::uint8_t>(r.ax() >> 8), r.al()};
#ifdef ZX_DOS_PROBE
    probe_.keyRead(key);
#endif
    return key;
}

// ZF clear when a key is waiting.
bool DosPlatform::BiosKeyWaiting() {
    Registers r;
    r.eax = Function(0x01);
    Interrupt<KeyboardVector>(r);
#ifdef ZX_DOS_PROBE
    return probe_.keyTest(*this, !r.zero());
#else
    return !r.zero();
#endif
}

std::uint16_t DosPlatform::MouseReset() {
    Registers r;
    r.eax = 0;
    Interrupt<MouseVector>(r);
    return r.ax();
}

MouseState DosPlatform::MouseQuery() {
    Registers r;
    r.eax = 3;
    Interrupt<MouseVector>(r);
    const MouseState mouse{r.bx(), r.cx(), r.dx()};
#ifdef ZX_DOS_PROBE
    probe_.mouseQuery(mouse);
#endif
    return mouse;
}

void DosPlatform::MouseSetPosition(std::uint16_t x, std::uint16_t y) {
    MouseCall(4, x, y);
}

void DosPlatform::MouseHorizontalRange(std::uint16_t min, std::uint16_t max) {
    MouseCall(7, min, max);
}

void DosPlatform::MouseVerticalRange(std::uint16_t min, std::uint16_t max) {
    MouseCall(8, min, max);
}

std::uint8_t DosPlatform::XmsInstallationCheck() {
    Registers r;
    r.eax = 0x4300;
    Interrupt<MultiplexVector>(r);
    return r.al();
}

// ES:BX is the driver's entry point.
FarAddress DosPlatform::XmsEntryPoint() {
    Registers r;
    r.eax = 0x4310;
    Interrupt<MultiplexVector>(r);
    return FarAddress{r.es, r.bx()};
}

XmsResult DosPlatform::XmsGetVersion(FarAddress entry) {
    Registers r;
    r.eax = Function(0x00);
    return Xms(entry, r);
}

XmsResult DosPlatform::XmsAllocate(FarAddress entry, std::uint16_t kilobytes) {
    Registers r;
    r.eax = Function(0x09);
    r.edx = kilobytes;
    return Xms(entry, r);
}

XmsResult DosPlatform::XmsFree(FarAddress entry, std::uint16_t handle) {
    Registers r;
    r.eax = Function(0x0A);
    r.edx = handle;
    return Xms(entry, r);
}

// DS:SI is the move structure.
XmsResult DosPlatform::XmsMove(FarAddress entry, const XmsMoveStructure& move) {
    Registers r;
    r.eax = Function(0x0B);
    r.esi = Near(move);
    return Xms(entry, r);
}

}  // namespace zx::dos
