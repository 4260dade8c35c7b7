#include "platform/window/WatchedPlatform.h"

namespace zx::window {

void WatchedPlatform::DosPrint(const char* text) {
    ++screenChanges_;
    pc_.DosPrint(text);
}

void WatchedPlatform::DosTerminate(std::uint8_t exitCode) {
    pc_.DosTerminate(exitCode);
}

DosResult WatchedPlatform::DosOpen(const char* name, std::uint8_t accessMode) {
    return pc_.DosOpen(name, accessMode);
}

DosResult WatchedPlatform::DosCreate(const char* name, std::uint16_t attributes) {
    return pc_.DosCreate(name, attributes);
}

DosResult WatchedPlatform::DosRead(std::uint16_t handle, void* buffer, std::uint16_t count) {
    return pc_.DosRead(handle, buffer, count);
}

DosResult WatchedPlatform::DosWrite(std::uint16_t handle, const void* buffer, std::uint16_t count) {
    return pc_.DosWrite(handle, buffer, count);
}

DosResult WatchedPlatform::DosClose(std::uint16_t handle) {
    return pc_.DosClose(handle);
}

DosResult WatchedPlatform::DosSeek(std::uint16_t handle, SeekMethod method,
                                   std::uint32_t distance) {
    return pc_.DosSeek(handle, method, distance);
}

DosResult WatchedPlatform::DosDelete(const char* name) {
    return pc_.DosDelete(name);
}

void WatchedPlatform::BiosSetVideoMode(std::uint8_t mode) {
    ++screenChanges_;
    pc_.BiosSetVideoMode(mode);
}

std::uint16_t WatchedPlatform::VesaModeInfo(std::uint16_t mode, std::uint8_t (&block)[256]) {
    return pc_.VesaModeInfo(mode, block);
}

std::uint16_t WatchedPlatform::VesaSetMode(std::uint16_t mode) {
    ++screenChanges_;
    return pc_.VesaSetMode(mode);
}

std::uint16_t WatchedPlatform::VesaSetWindowPosition(std::uint8_t window, std::uint16_t position) {
    return pc_.VesaSetWindowPosition(window, position);
}

std::uint8_t WatchedPlatform::ReadMemory(FarAddress address) {
    return pc_.ReadMemory(address);
}

void WatchedPlatform::WriteMemory(FarAddress address, std::uint8_t value) {
    ++screenChanges_;
    pc_.WriteMemory(address, value);
}

void WatchedPlatform::PortWrite(std::uint16_t port, std::uint8_t value) {
    ++screenChanges_;
    pc_.PortWrite(port, value);
}

KeyPress WatchedPlatform::BiosReadKey() {
    const KeyPress key = pc_.BiosReadKey();
    if (onKeyRead_) {
        onKeyRead_();
    }
    return key;
}

bool WatchedPlatform::BiosKeyWaiting() {
    return pc_.BiosKeyWaiting();
}

std::uint16_t WatchedPlatform::MouseReset() {
    return pc_.MouseReset();
}

MouseState WatchedPlatform::MouseQuery() {
    return pc_.MouseQuery();
}

void WatchedPlatform::MouseSetPosition(std::uint16_t x, std::uint16_t y) {
    pc_.MouseSetPosition(x, y);
}

void WatchedPlatform::MouseHorizontalRange(std::uint16_t min, std::uint16_t max) {
    pc_.MouseHorizontalRange(min, max);
}

void WatchedPlatform::MouseVerticalRange(std::uint16_t min, std::uint16_t max) {
    pc_.MouseVerticalRange(min, max);
}

std::uint8_t WatchedPlatform::XmsInstallationCheck() {
    return pc_.XmsInstallationCheck();
}

FarAddress WatchedPlatform::XmsEntryPoint() {
    return pc_.XmsEntryPoint();
}

XmsResult WatchedPlatform::XmsGetVersion(FarAddress entry) {
    return pc_.XmsGetVersion(entry);
}

XmsResult WatchedPlatform::XmsAllocate(FarAddress entry, std::uint16_t kilobytes) {
    return pc_.XmsAllocate(entry, kilobytes);
}

XmsResult WatchedPlatform::XmsFree(FarAddress entry, std::uint16_t handle) {
    return pc_.XmsFree(entry, handle);
}

XmsResult WatchedPlatform::XmsMove(FarAddress entry, const XmsMoveStructure& move) {
    ++screenChanges_;
    return pc_.XmsMove(entry, move);
}

}  // namespace zx::window
