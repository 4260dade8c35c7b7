// The executable part of ZANDREX.EXE: the linked DOS program read from its
// ELF file, the MZ header written for it, and the check of that header; on
// the real program this build linked and on small hand-made ELF files.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ExeWriter.h"
#include "Files.h"
#include "data/DataArea.h"
#include "platform/LittleEndian.h"

namespace zx::pack {
namespace {

unsigned Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return ReadWord(&bytes.at(at + 1) - 1);
}

void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes = zx::testing::ReadFileBytes(path);
    EXPECT_FALSE(bytes.empty()) << path;
    return bytes;
}

struct Segment {
    std::uint32_t address, place, fileSize, memorySize;
};

// A minimal i386 ELF executable: the header, the program headers, then each
// segment's bytes (filled with its index + 1).
std::vector<std::uint8_t> Elf(const std::vector<Segment>& segments, std::uint32_t entry) {
    const std::uint32_t table = 52;
    std::uint32_t offset = table + 32 * static_cast<std::uint32_t>(segments.size());
    std::vector<std::uint8_t> elf(offset, 0);
    const std::uint8_t ident[] = {0x7F, 'E', 'L', 'F', 1, 1, 1};
    std::copy(std::begin(ident), std::end(ident), elf.begin());
    elf[16] = 2;  // executable
    elf[18] = 3;  // i386
    Put32(elf, 24, entry);
    Put32(elf, 28, table);
    elf[42] = 32;
    elf[44] = static_cast<std::uint8_t>(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        const std::size_t at = table + 32 * i;
        Put32(elf, at, 1);  // PT_LOAD
        Put32(elf, at + 4, offset);
        Put32(elf, at + 8, s.address);
        Put32(elf, at + 12, s.place);
        Put32(elf, at + 16, s.fileSize);
        Put32(elf, at + 20, s.memorySize);
        elf.insert(elf.end(), s.fileSize, static_cast<std::uint8_t>(i + 1));
        offset += s.fileSize;
    }
    return elf;
}

TEST(ExecutablePart, TheBuiltProgramIsAnMzImageOfExactlyDataAreaBaseBytes) {
    const auto elf = ReadBytes(ZX_TEST_DOS_PROGRAM);
    DosProgram program;
    std::string why;
    ASSERT_TRUE(ReadDosProgram(elf, program, why)) << why;
    const auto file = ReadBytes(ZX_TEST_ISSUE_EXE);
    ASSERT_EQ(file.size(), data::DataAreaBase + data::DataAreaSize);
    EXPECT_TRUE(CheckExecutablePart(file, data::DataAreaBase, why)) << why;

    // The file's executable part is what the packer writes for this program.
    std::vector<std::uint8_t> part;
    ASSERT_TRUE(ExecutablePart(program, data::DataAreaBase, part, why)) << why;
    EXPECT_TRUE(std::equal(part.begin(), part.end(), file.begin()));

    // DOS loads exactly the executable part: header, then the image.
    EXPECT_EQ((Word(file, 4) - 1) * 512 + (Word(file, 2) == 0 ? 512 : Word(file, 2)),
              data::DataAreaBase);
    EXPECT_EQ(Word(file, 6), 0u);  // no relocations
    const unsigned header = Word(file, 8) * 16;
    const unsigned image = data::DataAreaBase - header;
    EXPECT_GE(image, program.image.size());
    // CS:IP: the start-up code, which begins with the CPU test on the flags
    // (pushf = 9C, pop bx = 5B), in the code at image offset 0.
    EXPECT_EQ(Word(file, 22), 0u);
    const unsigned entry = header + Word(file, 20);
    EXPECT_LT(Word(file, 20), program.dataOffset);
    EXPECT_EQ(file[entry], 0x9C);
    EXPECT_EQ(file[entry + 1], 0x5B);
    // SS:SP: the data segment, which starts in the image after the code,
    // with the stack's top below 10000h and the segment's 64 KB allocated.
    EXPECT_EQ(Word(file, 14) * 16, program.dataOffset);
    EXPECT_LT(program.dataOffset, image);
    EXPECT_EQ(Word(file, 16), 0xFFF0u);
    EXPECT_GE(image + Word(file, 10) * 16, program.dataOffset + 0x10000);
    EXPECT_EQ(Word(file, 12), Word(file, 10));
}

TEST(ExecutablePart, CheckRejectsADamagedHeader) {
    DosProgram program;
    program.image.assign(64, 0x90);
    program.entry = 2;
    program.dataOffset = 32;
    program.stackTop = 0xFFF0;
    std::vector<std::uint8_t> good;
    std::string why;
    ASSERT_TRUE(ExecutablePart(program, 1024, good, why)) << why;
    ASSERT_TRUE(CheckExecutablePart(good, 1024, why)) << why;
    struct Case {
        const char* name;
        std::size_t at;
        std::uint8_t value;
        const char* message;
    };
    const Case cases[] = {
        {"signature", 0, 'Z', "no MZ signature"},
        {"load size", 4, 3, "load image ends at 1536, not at 1024"},
        {"relocations", 6, 1, "relocations"},
        {"entry outside the image", 23, 0x10, "entry point CS:IP"},
        {"stack segment outside the image", 15, 0x10, "stack segment SS"},
        {"odd stack pointer", 16, 0xF1, "stack segment SS"},
        {"too little memory", 11, 0, "stack segment SS"},
    };
    for (const auto& c : cases) {
        auto bytes = good;
        bytes[c.at] = c.value;
        EXPECT_FALSE(CheckExecutablePart(bytes, 1024, why)) << c.name;
        EXPECT_NE(why.find(c.message), std::string::npos) << c.name << " gave: " << why;
    }
    EXPECT_FALSE(CheckExecutablePart(good, 2048, why));
    EXPECT_NE(why.find("shorter than its 2048-byte executable part"), std::string::npos) << why;
}

TEST(ExecutablePart, AProgramThatOutgrowsDataAreaBaseIsRefused) {
    DosProgram program;
    program.image.assign(1024 - 32 + 1, 0);
    program.dataOffset = 16;
    program.stackTop = 0xFFF0;
    std::vector<std::uint8_t> bytes;
    std::string why;
    EXPECT_FALSE(ExecutablePart(program, 1024, bytes, why));
    EXPECT_NE(why.find("does not fit below data-area-base 1024"), std::string::npos) << why;
    program.image.pop_back();
    EXPECT_TRUE(ExecutablePart(program, 1024, bytes, why)) << why;
    EXPECT_EQ(bytes.size(), 1024u);
}

TEST(ReadDosProgram, PlacesCodeAndDataAsTheProgramHeadersSay) {
    DosProgram program;
    std::string why;
    ASSERT_TRUE(ReadDosProgram(Elf({{0, 0, 20, 20}, {0, 32, 8, 0xFFF0}}, 4), program, why)) << why;
    EXPECT_EQ(program.entry, 4);
    EXPECT_EQ(program.dataOffset, 32u);
    EXPECT_EQ(program.stackTop, 0xFFF0u);
    std::vector<std::uint8_t> image(40, 0);
    std::fill(image.begin(), image.begin() + 20, 1);
    std::fill(image.begin() + 32, image.end(), 2);
    EXPECT_EQ(program.image, image);
}

TEST(ReadDosProgram, RefusesALayoutThatRealModeCannotLoad) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> elf;
        const char* message;
    };
    const Case cases[] = {
        {"not ELF", std::vector<std::uint8_t>(64, 0), "not an ELF file"},
        {"one segment", Elf({{0, 0, 20, 20}}, 0), "1 loadable segments"},
        {"code not at 0", Elf({{0x100, 0, 20, 20}, {0, 32, 8, 0xFFF0}}, 0), "code segment"},
        {"code with a bss", Elf({{0, 0, 20, 40}, {0, 48, 8, 0xFFF0}}, 0), "code segment"},
        {"data not at a paragraph", Elf({{0, 0, 20, 20}, {0, 40, 8, 0xFFF0}}, 0),
         "data segment does not start"},
        {"data over the code", Elf({{0, 0, 40, 40}, {0, 32, 8, 0xFFF0}}, 0),
         "data segment does not start"},
        {"stack at 10000h", Elf({{0, 0, 20, 20}, {0, 32, 8, 0x10000}}, 0), "stack's top"},
        {"entry outside the code", Elf({{0, 0, 20, 20}, {0, 32, 8, 0xFFF0}}, 20), "entry point"},
    };
    for (const auto& c : cases) {
        DosProgram program;
        std::string why;
        EXPECT_FALSE(ReadDosProgram(c.elf, program, why)) << c.name;
        EXPECT_NE(why.find(c.message), std::string::npos) << c.name << " gave: " << why;
    }
}

}  // namespace
}  // namespace zx::pack
