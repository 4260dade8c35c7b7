#include "machine/VirtualPc.h"

#include <bit>
#include <optional>
#include <string>
#include <type_traits>

#include "machine/DosName.h"
#include "machine/ModeInfoBlock.h"
#include "machine/TraceLines.h"

namespace zx::machine {

namespace {

// The far address the XMS driver's entry point is reported at.
constexpr FarAddress XmsEntry{0xC83F, 0x0010};
// DOS print stops after this many bytes if no "$" (and no NUL) came.
constexpr std::size_t PrintLimit = 0x10000;
// The colour text mode, 80x25, as the BIOS and VESA both number it.
constexpr std::uint16_t TextMode = 0x03;

// A call of `service`: what `call` gives, or the service's failure when
// this call is one set up to fail.
template <typename Call>
auto Served(ServiceFaults& faults, Service service, Call&& call) -> decltype(call()) {
    using Result = decltype(call());
    if (!faults.fails(service)) {
        return call();
    }
    if constexpr (std::is_same_v<Result, DosResult>) {
        return {true, FailureCode(service), 0};
    } else {
        return XmsResult{0, 0, FailureCode(service)};
    }
}

}  // namespace

VirtualPc::VirtualPc(VirtualPcOptions options)
    : options_(std::move(options)),
      video_(options_.granularityKb),
      memory_(video_, text_),
      keyboard_(options_.keyBufferSize),
      faults_(options_.failures),
      xms_(memory_),
      files_(options_.directory, {options_.shortWriteBytes, options_.shortWriteReportsWhole},
             options_.issueFile, CheckDosName(options_.issueDosName.c_str()).name,
             options_.makeDirectory) {}

void VirtualPc::poll(PollKind kind) {
    if (pollHook_) {
        pollHook_(kind);
    }
}

// DOS.

void VirtualPc::DosPrint(const char* text) {
    ++screenChanges_;
    std::string printed;
    if (text != nullptr) {
        for (std::size_t i = 0; i < PrintLimit && text[i] != '$' && text[i] != '\0'; ++i) {
            printed += text[i];
        }
    }
    trace_.add(traceline::Print, printed);
    for (const char c : printed) {
        text_.put(static_cast<std::uint8_t>(c));
    }
}

void VirtualPc::DosTerminate(std::uint8_t exitCode) {
    trace_.add(traceline::Terminate, exitCode);
    files_.closeAll();
    if (terminateHook_) {
        terminateHook_(exitCode);
    }
    throw ProgramTerminated{exitCode};
}

DosResult VirtualPc::DosOpen(const char* name, std::uint8_t accessMode) {
    const DosResult result =
        Served(faults_, Service::Open, [&] { return files_.open(name, accessMode); });
    trace_.add(traceline::Open, name, accessMode, result);
    return result;
}

DosResult VirtualPc::DosCreate(const char* name, std::uint16_t attributes) {
    const DosResult result =
        Served(faults_, Service::Create, [&] { return files_.create(name, attributes); });
    trace_.add(traceline::Create, name, attributes, result);
    return result;
}

DosResult VirtualPc::DosRead(std::uint16_t handle, void* buffer, std::uint16_t count) {
    const DosResult result =
        Served(faults_, Service::Read, [&] { return files_.read(handle, buffer, count); });
    trace_.add(traceline::Read, handle, count, result);
    return result;
}

DosResult VirtualPc::DosWrite(std::uint16_t handle, const void* buffer, std::uint16_t count) {
    const DosResult result =
        Served(faults_, Service::Write, [&] { return files_.write(handle, buffer, count); });
    trace_.add(traceline::Write, handle, count, result);
    return result;
}

DosResult VirtualPc::DosClose(std::uint16_t handle) {
    const DosResult result = Served(faults_, Service::Close, [&] { return files_.close(handle); });
    trace_.add(traceline::Close, handle, result);
    return result;
}

DosResult VirtualPc::DosSeek(std::uint16_t handle, SeekMethod method, std::uint32_t distance) {
    const DosResult result =
        Served(faults_, Service::Seek, [&] { return files_.seek(handle, method, distance); });
    trace_.add(traceline::Seek, handle, method, distance, result);
    return result;
}

DosResult VirtualPc::DosDelete(const char* name) {
    const DosResult result = Served(faults_, Service::Delete, [&] { return files_.remove(name); });
    trace_.add(traceline::Delete, name, result);
    return result;
}

DosResult VirtualPc::DosRename(const char* oldName, const char* newName) {
    const DosResult result =
        Served(faults_, Service::Rename, [&] { return files_.rename(oldName, newName); });
    trace_.add(traceline::Rename, oldName, newName, result);
    return result;
}

// Video.

void VirtualPc::BiosSetVideoMode(std::uint8_t mode) {
    ++screenChanges_;
    trace_.add(traceline::VideoMode, mode);
    // Bit 7 asks to keep the screen memory; other modes are not provided.
    if ((mode & 0x7F) == TextMode) {
        enterTextMode((mode & 0x80) != 0);
    }
}

void VirtualPc::enterTextMode(bool keepMemory) {
    video_.enterText();
    ports_.loadDefaultPalette();
    if (!keepMemory) {
        text_.clear();
    }
}

std::uint16_t VirtualPc::VesaModeInfo(std::uint16_t mode, std::uint8_t (&block)[256]) {
    std::uint16_t status = VesaFailed;
    if (options_.vesa && (mode & 0x01FF) == VesaMode640x480x256) {
        FillModeInfoBlock101(block, options_.granularityKb);
        status = VesaSuccess;
    }
    trace_.add(traceline::VesaModeInfo, mode, status);
    return status;
}

std::uint16_t VirtualPc::VesaSetMode(std::uint16_t mode) {
    ++screenChanges_;
    std::uint16_t status = VesaFailed;
    // Bit 15 keeps the video memory; bit 14 asks for a linear frame buffer,
    // which this card does not have.
    const bool keep = (mode & 0x8000) != 0;
    if (options_.vesa && (mode & 0x4000) == 0) {
        if ((mode & 0x01FF) == VesaMode640x480x256) {
            video_.enterGraphics(!keep);
            ports_.loadDefaultPalette();
            status = VesaSuccess;
        } else if ((mode & 0x01FF) == TextMode) {
            enterTextMode(keep);
            status = VesaSuccess;
        }
    }
    trace_.add(traceline::VesaSetMode, mode, status);
    return status;
}

std::uint16_t VirtualPc::VesaSetWindowPosition(std::uint8_t window, std::uint16_t position) {
    std::uint16_t status = VesaFailed;
    // Only window A exists.
    if (options_.vesa && window == 0) {
        video_.setWindowPosition(position);
        status = VesaSuccess;
    }
    trace_.add(traceline::VesaWindow, window, position, status);
    return status;
}

std::uint8_t VirtualPc::ReadMemory(FarAddress address) {
    const std::uint32_t linear = RealModeMemory::Linear(address);
    if (RealModeMemory::Holds(linear, 1)) {
        return memory_.read(linear);
    }
    const std::uint8_t value = MouseVectorByte(options_.mouseVector, linear).value_or(0xFF);
    trace_.add(traceline::MemoryRead, address, value);
    return value;
}

void VirtualPc::WriteMemory(FarAddress address, std::uint8_t value) {
    ++screenChanges_;
    memory_.write(RealModeMemory::Linear(address), value);
}

void VirtualPc::WriteMemoryBits(FarAddress address, std::uint8_t bits, std::uint8_t value) {
    screenChanges_ += static_cast<unsigned>(std::popcount(bits));
    memory_.writeBits(RealModeMemory::Linear(address), bits, value);
}

void VirtualPc::FillMemory(FarAddress address, std::uint16_t count, std::uint8_t value) {
    screenChanges_ += count;
    memory_.fillSpan(RealModeMemory::Linear(address), count, value);
}

void VirtualPc::PortWrite(std::uint16_t port, std::uint8_t value) {
    ++screenChanges_;
    if (!ports_.write(port, value)) {
        trace_.add(traceline::PortWithNothing, port, value);
    }
}

// Keyboard and mouse.

bool VirtualPc::pushKey(std::uint8_t scanCode, std::uint8_t character) {
    return keyboard_.push({scanCode, character});
}

KeyPress VirtualPc::BiosReadKey() {
    poll(PollKind::KeyRead);
    while (keyboard_.empty()) {
        if (!pollHook_) {
            throw WaitingForKey{};
        }
        poll(PollKind::KeyRead);
    }
    const KeyPress key = keyboard_.pop();
    trace_.add(traceline::KeyRead, key);
    return key;
}

bool VirtualPc::BiosKeyWaiting() {
    poll(PollKind::KeyTest);
    const std::optional<KeyPress> waiting =
        keyboard_.empty() ? std::nullopt : std::optional(keyboard_.front());
    trace_.add(traceline::KeyWaiting, waiting);
    return waiting.has_value();
}

std::uint16_t VirtualPc::MouseReset() {
    // A driver that is there resets and answers FFFFh. Otherwise AX is 0:
    // an IRET hands back the function number, and through 0000:0000 a real
    // PC hangs.
    std::uint16_t status = 0x0000;
    if (mouseAnswers()) {
        mouse_.reset();
        status = 0xFFFF;
    }
    trace_.add(traceline::MouseReset, options_.mouseVector, status);
    return status;
}

MouseState VirtualPc::MouseQuery() {
    poll(PollKind::MouseQuery);
    MouseState state;
    if (mouseAnswers()) {
        state = {mouse_.buttons(), mouse_.x(), mouse_.y()};
    }
    trace_.add(traceline::MouseQuery, state);
    return state;
}

void VirtualPc::MouseSetPosition(std::uint16_t x, std::uint16_t y) {
    trace_.add(traceline::MousePosition, x, y);
    if (mouseAnswers()) {
        mouse_.move(x, y);
    }
}

void VirtualPc::MouseHorizontalRange(std::uint16_t min, std::uint16_t max) {
    trace_.add(traceline::MouseHorizontalRange, min, max);
    if (mouseAnswers()) {
        mouse_.setHorizontalRange(min, max);
    }
}

void VirtualPc::MouseVerticalRange(std::uint16_t min, std::uint16_t max) {
    trace_.add(traceline::MouseVerticalRange, min, max);
    if (mouseAnswers()) {
        mouse_.setVerticalRange(min, max);
    }
}

// XMS.

bool VirtualPc::xmsEntryValid(FarAddress entry) const {
    return options_.xms && entry.segment == XmsEntry.segment && entry.offset == XmsEntry.offset;
}

std::uint8_t VirtualPc::XmsInstallationCheck() {
    const bool present = options_.xms && !faults_.fails(Service::XmsCheck);
    const std::uint8_t al = present ? 0x80 : FailureCode(Service::XmsCheck);
    trace_.add(traceline::XmsCheck, al);
    return al;
}

FarAddress VirtualPc::XmsEntryPoint() {
    const FarAddress entry = options_.xms ? XmsEntry : FarAddress{};
    trace_.add(traceline::XmsEntry, entry);
    return entry;
}

// A call through an address that is not the driver's reaches no driver.
constexpr XmsResult NoDriver{0, 0, static_cast<std::uint8_t>(XmsError::NotImplemented)};

XmsResult VirtualPc::XmsGetVersion(FarAddress entry) {
    const XmsResult result = xmsEntryValid(entry)
                                 ? Served(faults_, Service::XmsVersion,
                                          [&] {
                                              return XmsResult{options_.xmsVersion, 0, 0};
                                          })
                                 : NoDriver;
    trace_.add(traceline::XmsVersion, result);
    return result;
}

XmsResult VirtualPc::XmsAllocate(FarAddress entry, std::uint16_t kilobytes) {
    const XmsResult result = xmsEntryValid(entry) ? Served(faults_, Service::XmsAllocate,
                                                           [&] { return xms_.allocate(kilobytes); })
                                                  : NoDriver;
    trace_.add(traceline::XmsAllocate, kilobytes, result);
    return result;
}

XmsResult VirtualPc::XmsFree(FarAddress entry, std::uint16_t handle) {
    const XmsResult result =
        xmsEntryValid(entry) ? Served(faults_, Service::XmsFree, [&] { return xms_.free(handle); })
                             : NoDriver;
    trace_.add(traceline::XmsFree, handle, result);
    return result;
}

XmsResult VirtualPc::XmsMove(FarAddress entry, const XmsMoveStructure& move) {
    ++screenChanges_;
    const XmsResult result =
        xmsEntryValid(entry) ? Served(faults_, Service::XmsMove, [&] { return xms_.move(move); })
                             : NoDriver;
    trace_.add(traceline::XmsMove, move, result);
    return result;
}

}  // namespace zx::machine
