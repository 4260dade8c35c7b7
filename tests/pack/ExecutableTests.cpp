// The executable part of ZANDREX.EXE, loaded as DOS loads an MZ program and
// run on a small model of the few real-mode instructions it may use.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ExeWriter.h"
#include "data/DataArea.h"
#include "data/LittleEndian.h"

namespace zx::pack {
namespace {

struct DosRun {
    std::string printed;
    int exitCode = -1;
    std::string fault;
};

unsigned Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return data::ReadWord(&bytes[at]);
}

// Loads the MZ image at a fixed segment and steps through push cs, pop ds,
// mov r16/r8 immediates and int 21h (functions 09h and 4Ch).
DosRun RunUnderDos(const std::vector<std::uint8_t>& file) {
    DosRun run;
    std::vector<std::uint8_t> memory(0x100000, 0);
    const unsigned loadSegment = 0x1000;
    const unsigned header = Word(file, 8) * 16;
    const unsigned pages = Word(file, 4);
    const unsigned last = Word(file, 2);
    const unsigned imageEnd = (pages - 1) * 512 + (last == 0 ? 512 : last);
    for (unsigned i = header; i < imageEnd; ++i) {
        memory[loadSegment * 16 + i - header] = file[i];
    }
    unsigned cs = loadSegment + Word(file, 22);
    unsigned ip = Word(file, 20);
    unsigned ss = loadSegment + Word(file, 14);
    unsigned sp = Word(file, 16);
    unsigned ds = loadSegment - 0x10;  // the PSP, as DOS leaves it
    unsigned ax = 0;
    unsigned dx = 0;
    const auto fetch = [&] { return memory[(cs * 16 + ip++) & 0xFFFFF]; };
    for (int step = 0; step < 100; ++step) {
        const std::uint8_t op = fetch();
        if (op == 0x0E) {
            sp -= 2;
            data::WriteWord(&memory[ss * 16 + sp], static_cast<std::uint16_t>(cs));
        } else if (op == 0x1F) {
            ds = data::ReadWord(&memory[ss * 16 + sp]);
            sp += 2;
        } else if (op == 0xBA) {
            dx = fetch();
            dx |= static_cast<unsigned>(fetch()) << 8;
        } else if (op == 0xB8) {
            ax = fetch();
            ax |= static_cast<unsigned>(fetch()) << 8;
        } else if (op == 0xB4) {
            ax = (ax & 0xFF) | (static_cast<unsigned>(fetch()) << 8);
        } else if (op == 0xCD && fetch() == 0x21) {
            const unsigned function = ax >> 8;
            if (function == 0x09) {
                for (unsigned k = 0; k < 0x10000; ++k) {
                    const char c = static_cast<char>(memory[ds * 16 + ((dx + k) & 0xFFFF)]);
                    if (c == '$') {
                        break;
                    }
                    run.printed += c;
                }
            } else if (function == 0x4C) {
                run.exitCode = static_cast<int>(ax & 0xFF);
                return run;
            } else {
                run.fault = "int 21h function " + std::to_string(function);
                return run;
            }
        } else {
            run.fault = "opcode " + std::to_string(op);
            return run;
        }
    }
    run.fault = "did not exit";
    return run;
}

TEST(ExecutablePart, IsAnMzProgramThatPrintsOneLineAndExitsWithZero) {
    const auto exe = ExecutablePart();
    ASSERT_EQ(exe.size(), data::DataAreaBase);
    std::string why;
    EXPECT_TRUE(CheckExecutablePart(exe, why)) << why;
    // DOS loads exactly the executable part; the DataArea behind it is not loaded.
    EXPECT_EQ((Word(exe, 4) - 1) * 512 + Word(exe, 2), data::DataAreaBase);
    EXPECT_EQ(Word(exe, 6), 0u);  // no relocations
    // The stack lies in the memory the header asks for beyond the image.
    const unsigned image = data::DataAreaBase - Word(exe, 8) * 16;
    EXPECT_GE(Word(exe, 14) * 16 + Word(exe, 16) - 1, image);
    EXPECT_LE(Word(exe, 14) * 16 + Word(exe, 16), (image + 15) / 16 * 16 + Word(exe, 10) * 16);

    const auto run = RunUnderDos(exe);
    EXPECT_EQ(run.fault, "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.printed, std::string(ExecutableMessage) + "\r\n");
    EXPECT_NE(run.printed.find("ZANDREX #1"), std::string::npos);
}

TEST(ExecutablePart, CheckRejectsAWrongLoadSize) {
    auto exe = ExecutablePart();
    exe[2] = static_cast<std::uint8_t>(exe[2] + 1);
    std::string why;
    EXPECT_FALSE(CheckExecutablePart(exe, why));
    EXPECT_NE(why.find("load image"), std::string::npos) << why;
}

}  // namespace
}  // namespace zx::pack
