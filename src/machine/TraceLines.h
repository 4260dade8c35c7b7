#pragma once

// The text of each service call's trace line, from what the call was given
// and what it gave back: the function first (interrupt/function in hex, as
// "21/3D"), then its arguments, then " -> " and the result. Numbers of
// registers are in upper-case hex, counts and coordinates in decimal, names
// in quotes with any byte outside printable ASCII as \xHH.

#include <cstdint>
#include <optional>
#include <string>

#include "machine/MouseVector.h"
#include "platform/Platform.h"

namespace zx::machine::traceline {

// DOS, interrupt 21h: a failed call gives "-> error" and the DOS error code.
std::string Print(const std::string& printed);
std::string Terminate(std::uint8_t exitCode);
std::string Open(const char* name, std::uint8_t accessMode, const DosResult& result);
std::string Create(const char* name, std::uint16_t attributes, const DosResult& result);
std::string Read(std::uint16_t handle, std::uint16_t count, const DosResult& result);
std::string Write(std::uint16_t handle, std::uint16_t count, const DosResult& result);
std::string Close(std::uint16_t handle, const DosResult& result);
// A seek that succeeds gives the new position (DX:AX).
std::string Seek(std::uint16_t handle, SeekMethod method, std::uint32_t distance,
                 const DosResult& result);
std::string Delete(const char* name, const DosResult& result);
std::string Rename(const char* oldName, const char* newName, const DosResult& result);

// Video, interrupt 10h, and the memory and ports outside the video memory.
std::string VideoMode(std::uint8_t mode);
std::string VesaModeInfo(std::uint16_t mode, std::uint16_t status);
std::string VesaSetMode(std::uint16_t mode, std::uint16_t status);
std::string VesaWindow(std::uint8_t window, std::uint16_t position, std::uint16_t status);
std::string MemoryRead(FarAddress address, std::uint8_t value);
std::string PortWithNothing(std::uint16_t port, std::uint8_t value);

// Keyboard, interrupt 16h.
std::string KeyRead(KeyPress key);
// The key first in the buffer, if any.
std::string KeyWaiting(std::optional<KeyPress> key);

// Mouse, interrupt 33h. A reset through a vector that reaches no driver
// says what the PC does instead.
std::string MouseReset(MouseVector vector, std::uint16_t status);
std::string MouseQuery(const MouseState& state);
std::string MousePosition(std::uint16_t x, std::uint16_t y);
std::string MouseHorizontalRange(std::uint16_t min, std::uint16_t max);
std::string MouseVerticalRange(std::uint16_t min, std::uint16_t max);

// XMS: the installation check and entry point on interrupt 2Fh, then the
// driver's functions; a failed function gives AX 0000 and the error in BL.
std::string XmsCheck(std::uint8_t al);
std::string XmsEntry(FarAddress entry);
std::string XmsVersion(const XmsResult& result);
std::string XmsAllocate(std::uint16_t kilobytes, const XmsResult& result);
std::string XmsFree(std::uint16_t handle, const XmsResult& result);
std::string XmsMove(const XmsMoveStructure& move, const XmsResult& result);

}  // namespace zx::machine::traceline
