#pragma once

// The executable part of ZANDREX.EXE: the reader's real-mode DOS program,
// an MZ header and the program's image padded with zeros to exactly
// DataAreaBase bytes. DOS loads only these bytes; the DataArea after them is
// the reader's data.
//
// The program comes from the linker as an ELF file with two loadable
// segments, both at address 0 of their own real-mode segment: the code,
// placed at image offset 0, and the data, placed at a paragraph after the
// code, whose memory size runs up to the stack's top (the data, then the bss
// and the stack behind the file's image). The header needs no relocations:
// DOS relocates CS and SS itself, and the start-up code takes DS and ES from
// SS.

#include <cstdint>
#include <string>
#include <vector>

namespace zx::pack {

inline constexpr std::uint32_t MzHeaderBytes = 32;  // two paragraphs, no relocations

struct DosProgram {
    std::vector<std::uint8_t> image;  // code, padding, initialised data
    std::uint16_t entry = 0;          // IP, with CS at image offset 0
    std::uint32_t dataOffset = 0;     // image offset of the data segment, a paragraph
    std::uint32_t stackTop = 0;       // SP: the data segment's memory size
};

// Reads the linked program from the ELF file's program headers.
bool ReadDosProgram(const std::vector<std::uint8_t>& elf, DosProgram& program, std::string& why);

// MZ header + image + zeros, `dataAreaBase` bytes; fails when the image does
// not fit below it.
bool ExecutablePart(const DosProgram& program, std::uint16_t dataAreaBase,
                    std::vector<std::uint8_t>& bytes, std::string& why);

// Checks that `bytes` start with such a program: a sound MZ header without
// relocations whose load image ends at `dataAreaBase`, its entry point inside
// the image, its data segment starting inside the image, and a stack inside
// the memory the header asks for. Says why not.
bool CheckExecutablePart(const std::vector<std::uint8_t>& bytes, std::uint16_t dataAreaBase,
                         std::string& why);

}  // namespace zx::pack
