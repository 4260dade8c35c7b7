#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "TempDirectory.h"
#include "machine/VirtualPc.h"

namespace zx::machine {
namespace {

// What one call gave: whether it failed, and its error code (DOS AX, XMS
// BL, or the installation check's AL).
struct Outcome {
    bool failed = false;
    std::uint8_t code = 0;
};

Outcome Of(const DosResult& result) {
    return {result.carry, static_cast<std::uint8_t>(result.ax)};
}
Outcome Of(const XmsResult& result) {
    return {result.ax == 0, result.bl};
}

// One call of a service that succeeds unless it is made to fail; `n` the
// call's number, for names of its own.
using Call = std::function<Outcome(VirtualPc&, int n)>;

std::string Name(const char* stem, int n) {
    return stem + std::to_string(n) + ".TXT";
}

std::uint16_t Created(VirtualPc& pc, const std::string& name) {
    const DosResult created = pc.DosCreate(name.c_str(), 0);
    EXPECT_FALSE(created.carry) << name;
    return created.ax;
}

std::uint16_t Block(VirtualPc& pc) {
    return pc.XmsAllocate(pc.XmsEntryPoint(), 1).dx;
}

struct ServiceCase {
    Service service;
    const char* name;
    std::uint8_t code;
    Call call;
};

const ServiceCase Cases[] = {
    {Service::Open, "open", 0x05, [](VirtualPc& pc, int) { return Of(pc.DosOpen("A.TXT", 0)); }},
    {Service::Create, "create", 0x05,
     [](VirtualPc& pc, int n) { return Of(pc.DosCreate(Name("C", n).c_str(), 0)); }},
    {Service::Read, "read", 0x05,
     [](VirtualPc& pc, int) {
         char byte = 0;
         return Of(pc.DosRead(DosFiles::FirstHandle, &byte, 1));
     }},
    {Service::Write, "write", 0x05,
     [](VirtualPc& pc, int) { return Of(pc.DosWrite(DosFiles::FirstHandle, "w", 1)); }},
    {Service::Close, "close", 0x06,
     [](VirtualPc& pc, int n) { return Of(pc.DosClose(Created(pc, Name("K", n)))); }},
    {Service::Seek, "seek", 0x06,
     [](VirtualPc& pc, int) {
         return Of(pc.DosSeek(DosFiles::FirstHandle, SeekMethod::FromStart, 1));
     }},
    {Service::Delete, "delete", 0x05,
     [](VirtualPc& pc, int n) {
         pc.DosClose(Created(pc, Name("D", n)));
         return Of(pc.DosDelete(Name("D", n).c_str()));
     }},
    {Service::Rename, "rename", 0x05,
     [](VirtualPc& pc, int n) {
         pc.DosClose(Created(pc, Name("R", n)));
         return Of(pc.DosRename(Name("R", n).c_str(), Name("S", n).c_str()));
     }},
    {Service::XmsCheck, "xms-check", 0x00,
     [](VirtualPc& pc, int) {
         const std::uint8_t al = pc.XmsInstallationCheck();
         return Outcome{al != 0x80, al};
     }},
    {Service::XmsVersion, "xms-version", 0x80,
     [](VirtualPc& pc, int) { return Of(pc.XmsGetVersion(pc.XmsEntryPoint())); }},
    {Service::XmsAllocate, "xms-alloc", 0xA0,
     [](VirtualPc& pc, int) { return Of(pc.XmsAllocate(pc.XmsEntryPoint(), 1)); }},
    {Service::XmsFree, "xms-free", 0xA2,
     [](VirtualPc& pc, int) { return Of(pc.XmsFree(pc.XmsEntryPoint(), Block(pc))); }},
    {Service::XmsMove, "xms-move", 0xA9,
     [](VirtualPc& pc, int) {
         const std::uint16_t handle = Block(pc);
         XmsMoveStructure move{};
         move[0] = 2;  // two bytes from offset 0 of the block to offset 2
         move[4] = move[10] = static_cast<std::uint8_t>(handle);
         move[12] = 2;
         return Of(pc.XmsMove(pc.XmsEntryPoint(), move));
     }},
};

// Each service fails at the call asked for and from the one asked for on,
// with the code the real service gives, and answers every other call.
TEST(ServiceFaults, EachServiceFailsAtItsNthCallAndFromItsMthOn) {
    ASSERT_EQ(std::size(Cases), ServiceCount);
    for (const ServiceCase& c : Cases) {
        testing::TempDirectory directory("zx-faults");
        VirtualPcOptions options;
        options.directory = directory.path();
        options.failures = {{c.service, 2}, {c.service, 4, true}};
        VirtualPc pc(options);
        std::ofstream(directory.path() / "A.TXT") << "abc";
        if (c.service != Service::Open) {  // the file the reads, writes and seeks use
            ASSERT_EQ(pc.DosOpen("A.TXT", 2).ax, DosFiles::FirstHandle);
        }
        for (int n = 1; n <= 5; ++n) {
            const Outcome outcome = c.call(pc, n);
            const bool fails = n == 2 || n >= 4;
            EXPECT_EQ(outcome.failed, fails) << c.name << " call " << n;
            if (fails) {
                EXPECT_EQ(outcome.code, c.code) << c.name << " call " << n;
            }
        }
        EXPECT_EQ(ServiceName(c.service), c.name);
        EXPECT_EQ(ServiceNamed(c.name), c.service);
        EXPECT_EQ(pc.faults().calls(c.service), 5U) << c.name;
        EXPECT_EQ(pc.faults().failed(c.service), 3U) << c.name;
    }
    EXPECT_EQ(ServiceNamed("format"), std::nullopt);
}

}  // namespace
}  // namespace zx::machine
