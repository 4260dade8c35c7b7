#pragma once

// A platform that hands every service call on to a virtual PC and lets a
// test look at the machine just before each call, by the service's name,
// or make a read fail.

#include <functional>
#include <string_view>

#include "machine/VirtualPc.h"
#include "platform/Platform.h"

namespace zx::testing {

class ObservedPlatform final : public Platform {
  public:
    using Observer = std::function<void(std::string_view service, machine::VirtualPc& pc)>;

    ObservedPlatform(machine::VirtualPc& pc, Observer observer)
        : pc_(pc), observer_(std::move(observer)) {}

    void DosPrint(const char* text) override { See("DosPrint"), pc_.DosPrint(text); }
    [[noreturn]] void DosTerminate(std::uint8_t exitCode) override {
        See("DosTerminate");
        pc_.DosTerminate(exitCode);
    }
    DosResult DosOpen(const char* name, std::uint8_t mode) override {
        return See("DosOpen"), pc_.DosOpen(name, mode);
    }
    DosResult DosCreate(const char* name, std::uint16_t attributes) override {
        return See("DosCreate"), pc_.DosCreate(name, attributes);
    }
    DosResult DosRead(std::uint16_t handle, void* buffer, std::uint16_t count) override {
        See("DosRead");
        if (failRead && failRead(count)) {
            return DosResult{true, static_cast<std::uint16_t>(DosError::AccessDenied), 0};
        }
        return pc_.DosRead(handle, buffer, count);
    }

    // When set, called for each byte a memory write writes, one byte at a
    // time whichever call wrote it, before the write.
    std::function<void(FarAddress address, std::uint8_t value)> onWrite;

    // When set and true for a read's count, that read fails instead.
    std::function<bool(std::uint16_t count)> failRead;
    DosResult DosWrite(std::uint16_t handle, const void* buffer, std::uint16_t count) override {
        return See("DosWrite"), pc_.DosWrite(handle, buffer, count);
    }
    DosResult DosClose(std::uint16_t handle) override {
        return See("DosClose"), pc_.DosClose(handle);
    }
    DosResult DosSeek(std::uint16_t handle, SeekMethod method, std::uint32_t distance) override {
        return See("DosSeek"), pc_.DosSeek(handle, method, distance);
    }
    DosResult DosDelete(const char* name) override { return See("DosDelete"), pc_.DosDelete(name); }
    DosResult DosRename(const char* oldName, const char* newName) override {
        return See("DosRename"), pc_.DosRename(oldName, newName);
    }
    void BiosSetVideoMode(std::uint8_t mode) override {
        See("BiosSetVideoMode"), pc_.BiosSetVideoMode(mode);
    }
    std::uint16_t VesaModeInfo(std::uint16_t mode, std::uint8_t (&block)[256]) override {
        return See("VesaModeInfo"), pc_.VesaModeInfo(mode, block);
    }
    std::uint16_t VesaSetMode(std::uint16_t mode) override {
        return See("VesaSetMode"), pc_.VesaSetMode(mode);
    }
    std::uint16_t VesaSetWindowPosition(std::uint8_t window, std::uint16_t position) override {
        return See("VesaSetWindowPosition"), pc_.VesaSetWindowPosition(window, position);
    }
    std::uint8_t ReadMemory(FarAddress address) override {
        return See("ReadMemory"), pc_.ReadMemory(address);
    }
    void WriteMemory(FarAddress address, std::uint8_t value) override {
        See("WriteMemory"), Wrote(address, 0, value);
        pc_.WriteMemory(address, value);
    }
    void WriteMemoryBits(FarAddress address, std::uint8_t bits, std::uint8_t value) override {
        See("WriteMemoryBits");
        for (std::uint16_t j = 0; j < 8; ++j) {
            if ((bits & (0x80 >> j)) != 0) {
                Wrote(address, j, value);
            }
        }
        pc_.WriteMemoryBits(address, bits, value);
    }
    void FillMemory(FarAddress address, std::uint16_t count, std::uint8_t value) override {
        See("FillMemory");
        for (std::uint16_t i = 0; i < count; ++i) {
            Wrote(address, i, value);
        }
        pc_.FillMemory(address, count, value);
    }
    void PortWrite(std::uint16_t port, std::uint8_t value) override {
        See("PortWrite"), pc_.PortWrite(port, value);
    }
    KeyPress BiosReadKey() override { return See("BiosReadKey"), pc_.BiosReadKey(); }
    bool BiosKeyWaiting() override { return See("BiosKeyWaiting"), pc_.BiosKeyWaiting(); }
    std::uint16_t MouseReset() override { return See("MouseReset"), pc_.MouseReset(); }
    MouseState MouseQuery() override { return See("MouseQuery"), pc_.MouseQuery(); }
    void MouseSetPosition(std::uint16_t x, std::uint16_t y) override {
        See("MouseSetPosition"), pc_.MouseSetPosition(x, y);
    }
    void MouseHorizontalRange(std::uint16_t min, std::uint16_t max) override {
        See("MouseHorizontalRange"), pc_.MouseHorizontalRange(min, max);
    }
    void MouseVerticalRange(std::uint16_t min, std::uint16_t max) override {
        See("MouseVerticalRange"), pc_.MouseVerticalRange(min, max);
    }
    std::uint8_t XmsInstallationCheck() override {
        return See("XmsInstallationCheck"), pc_.XmsInstallationCheck();
    }
    FarAddress XmsEntryPoint() override { return See("XmsEntryPoint"), pc_.XmsEntryPoint(); }
    XmsResult XmsGetVersion(FarAddress entry) override {
        return See("XmsGetVersion"), pc_.XmsGetVersion(entry);
    }
    XmsResult XmsAllocate(FarAddress entry, std::uint16_t kilobytes) override {
        return See("XmsAllocate"), pc_.XmsAllocate(entry, kilobytes);
    }
    XmsResult XmsFree(FarAddress entry, std::uint16_t handle) override {
        return See("XmsFree"), pc_.XmsFree(entry, handle);
    }
    XmsResult XmsMove(FarAddress entry, const XmsMoveStructure& move) override {
        return See("XmsMove"), pc_.XmsMove(entry, move);
    }

  private:
    void Wrote(FarAddress address, std::uint16_t plus, std::uint8_t value) {
        if (onWrite) {
            onWrite(FarAddress{address.segment, static_cast<std::uint16_t>(address.offset + plus)},
                    value);
        }
    }

    int See(std::string_view service) {
        observer_(service, pc_);
        return 0;
    }

    machine::VirtualPc& pc_;
    Observer observer_;
};

}  // namespace zx::testing
