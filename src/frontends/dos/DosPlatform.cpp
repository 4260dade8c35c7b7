#include "frontends/dos/DosPlatform.h"

#include "data/DataAreaLayout.h"

namespace zx::dos {
namespace {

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

void DosServices::Start(std::uint16_t pspSegment) {
    LoadWindowSegment();
    hasOwnPath_ = FindOwnPath(pspSegment, ownPath_);
}

void DosServices::DosPrint(const char* text) {
    Registers r;
    r.eax = Function(0x09);
    r.edx = Near(text);
    Interrupt<DosVector>(r);
}

void DosPlatform::DosTerminate(std::uint8_t exitCode) {
    Terminate(exitCode);
}

DosResult DosServices::DosOpen(const char* name, std::uint8_t accessMode) {
    Registers r;
    r.eax = Function(0x3D, accessMode);
    const bool own = hasOwnPath_ && SameName(name, data::ProgramFileName);
    r.edx = Near(own ? ownPath_ : name);
    return Dos(r);
}

DosResult DosServices::DosCreate(const char* name, std::uint16_t attributes) {
    Registers r;
    r.eax = Function(0x3C);
    r.ecx = attributes;
    r.edx = Near(name);
    return Dos(r);
}

DosResult DosServices::DosRead(std::uint16_t handle, void* buffer, std::uint16_t count) {
    Registers r;
    r.eax = Function(0x3F);
    r.ebx = handle;
    r.ecx = count;
    r.edx = Near(buffer);
    return Dos(r);
}

DosResult DosServices::DosWrite(std::uint16_t handle, const void* buffer, std::uint16_t count) {
    Registers r;
    r.eax = Function(0x40);
    r.ebx = handle;
    r.ecx = count;
    r.edx = Near(buffer);
    return Dos(r);
}

DosResult DosServices::DosClose(std::uint16_t handle) {
    Registers r;
    r.eax = Function(0x3E);
    r.ebx = handle;
    return Dos(r);
}

DosResult DosServices::DosSeek(std::uint16_t handle, SeekMethod method, std::uint32_t distance) {
    Registers r;
    r.eax = Function(0x42, static_cast<std::uint8_t>(method));
    r.ebx = handle;
    r.ecx = distance >> 16;
    r.edx = distance & 0xFFFF;
    return Dos(r);
}

DosResult DosServices::DosDelete(const char* name) {
    Registers r;
    r.eax = Function(0x41);
    r.edx = Near(name);
    return Dos(r);
}

// ES:DI is the new name; ES is DS throughout the program.
DosResult DosServices::DosRename(const char* oldName, const char* newName) {
    Registers r;
    r.eax = Function(0x56);
    r.edx = Near(oldName);
    r.edi = Near(newName);
    return Dos(r);
}

void DosServices::BiosSetVideoMode(std::uint8_t mode) {
    Registers r;
    r.eax = Function(0x00, mode);
    Interrupt<VideoVector>(r);
}

// ES:DI is the block; ES is DS throughout the program.
std::uint16_t DosServices::VesaModeInfo(std::uint16_t mode, std::uint8_t (&block)[256]) {
    Registers r;
    r.eax = 0x4F01;
    r.ecx = mode;
    r.edi = Near(block);
    Interrupt<VideoVector>(r);
    return r.ax();
}

std::uint16_t DosServices::VesaSetMode(std::uint16_t mode) {
    Registers r;
    r.eax = 0x4F02;
    r.ebx = mode;
    Interrupt<VideoVector>(r);
    return r.ax();
}

std::uint16_t DosServices::VesaSetWindowPosition(std::uint8_t window, std::uint16_t position) {
    Registers r;
    r.eax = 0x4F05;
    r.ebx = window;  // BH 0: set the position
    r.edx = position;
    Interrupt<VideoVector>(r);
    return r.ax();
}

std::uint8_t DosServices::ReadMemory(FarAddress address) {
    return ReadFar(address.segment, address.offset);
}

void DosServices::WriteMemory(FarAddress address, std::uint8_t value) {
    WriteFar(address.segment, address.offset, value);
}

void DosServices::WriteMemoryBits(FarAddress address, std::uint8_t bits, std::uint8_t value) {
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

void DosServices::FillMemory(FarAddress address, std::uint16_t count, std::uint8_t value) {
    if (address.segment == WindowSegment) {
        FillWindow(address.offset, count, value);
        return;
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        WriteFar(address.segment, static_cast<std::uint16_t>(address.offset + i), value);
    }
}

void DosServices::PortWrite(std::uint16_t port, std::uint8_t value) {
    OutByte(port, value);
}

KeyPress DosPlatform::BiosReadKey() {
    return ReadKey();
}

bool DosPlatform::BiosKeyWaiting() {
    return KeyWaiting();
}

std::uint16_t DosServices::MouseReset() {
    Registers r;
    r.eax = 0;
    Interrupt<MouseVector>(r);
    return r.ax();
}

MouseState DosPlatform::MouseQuery() {
    return QueryMouse();
}

void DosServices::MouseSetPosition(std::uint16_t x, std::uint16_t y) {
    MouseCall(4, x, y);
}

void DosServices::MouseHorizontalRange(std::uint16_t min, std::uint16_t max) {
    MouseCall(7, min, max);
}

void DosServices::MouseVerticalRange(std::uint16_t min, std::uint16_t max) {
    MouseCall(8, min, max);
}

std::uint8_t DosServices::XmsInstallationCheck() {
    Registers r;
    r.eax = 0x4300;
    Interrupt<MultiplexVector>(r);
    return r.al();
}

// ES:BX is the driver's entry point.
FarAddress DosServices::XmsEntryPoint() {
    Registers r;
    r.eax = 0x4310;
    Interrupt<MultiplexVector>(r);
    return FarAddress{r.es, r.bx()};
}

XmsResult DosServices::XmsGetVersion(FarAddress entry) {
    Registers r;
    r.eax = Function(0x00);
    return Xms(entry, r);
}

XmsResult DosServices::XmsAllocate(FarAddress entry, std::uint16_t kilobytes) {
    Registers r;
    r.eax = Function(0x09);
    r.edx = kilobytes;
    return Xms(entry, r);
}

XmsResult DosServices::XmsFree(FarAddress entry, std::uint16_t handle) {
    Registers r;
    r.eax = Function(0x0A);
    r.edx = handle;
    return Xms(entry, r);
}

// DS:SI is the move structure.
XmsResult DosServices::XmsMove(FarAddress entry, const XmsMoveStructure& move) {
    Registers r;
    r.eax = Function(0x0B);
    r.esi = Near(move);
    return Xms(entry, r);
}

}  // namespace zx::dos
