#include "ExeWriter.h"

#include <algorithm>

#include "Diagnostics.h"
#include "platform/LittleEndian.h"

namespace zx::pack {
namespace {

constexpr std::uint32_t Paragraph = 16;
constexpr std::uint32_t SegmentBytes = 0x10000;

void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    WriteWord(&bytes[at], static_cast<std::uint16_t>(value));
}

std::uint32_t Get16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return ReadWord(&bytes[at]);
}

std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return ReadDoubleWord(&bytes[at]);
}

// An ELF32 program header of type PT_LOAD.
struct LoadSegment {
    std::uint32_t fileOffset = 0;
    std::uint32_t address = 0;  // within its real-mode segment
    std::uint32_t place = 0;    // the physical address: where the image holds it
    std::uint32_t fileSize = 0;
    std::uint32_t memorySize = 0;
};

constexpr std::uint32_t ElfHeaderBytes = 52;
constexpr std::uint32_t ProgramHeaderBytes = 32;
constexpr std::uint32_t LoadType = 1;
constexpr std::uint32_t MachineI386 = 3;

bool ReadLoadSegments(const std::vector<std::uint8_t>& elf, std::vector<LoadSegment>& segments,
                      std::string& why) {
    if (elf.size() < ElfHeaderBytes || elf[0] != 0x7F || elf[1] != 'E' || elf[2] != 'L' ||
        elf[3] != 'F') {
        why = "not an ELF file";
        return false;
    }
    if (elf[4] != 1 || elf[5] != 1 || Get16(elf, 18) != MachineI386) {
        why = "not a 32-bit little-endian i386 ELF file";
        return false;
    }
    const std::uint32_t table = Get32(elf, 28);
    const std::uint32_t entrySize = Get16(elf, 42);
    const std::uint32_t count = Get16(elf, 44);
    if (entrySize != ProgramHeaderBytes || table > elf.size() ||
        (elf.size() - table) / ProgramHeaderBytes < count) {
        why = "the ELF file's program headers lie outside it";
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = table + i * ProgramHeaderBytes;
        if (Get32(elf, at) != LoadType) {
            continue;
        }
        LoadSegment segment{Get32(elf, at + 4), Get32(elf, at + 8), Get32(elf, at + 12),
                            Get32(elf, at + 16), Get32(elf, at + 20)};
        if (segment.fileOffset > elf.size() || elf.size() - segment.fileOffset < segment.fileSize) {
            why = Cat("loadable segment ", i, " lies outside the ELF file");
            return false;
        }
        segments.push_back(segment);
    }
    return true;
}

}  // namespace

bool ReadDosProgram(const std::vector<std::uint8_t>& elf, DosProgram& program, std::string& why) {
    std::vector<LoadSegment> segments;
    if (!ReadLoadSegments(elf, segments, why)) {
        return false;
    }
    if (segments.size() != 2) {
        why =
            Cat("the program has ", segments.size(), " loadable segments, not two (code and data)");
        return false;
    }
    const LoadSegment& code = segments[0];
    const LoadSegment& data = segments[1];
    if (code.address != 0 || code.place != 0 || code.memorySize != code.fileSize) {
        why = "the code segment does not start at address 0 of the image, or has a bss";
        return false;
    }
    if (data.address != 0 || data.place % Paragraph != 0 || data.place < code.fileSize) {
        why = "the data segment does not start at address 0, at a paragraph after the code";
        return false;
    }
    if (data.memorySize >= SegmentBytes || data.memorySize < data.fileSize ||
        data.memorySize % 2 != 0) {
        why = Cat("the data segment's top ", data.memorySize,
                  " (the stack's top) is not an even address below 10000h above its data");
        return false;
    }
    const std::uint32_t entry = Get32(elf, 24);
    if (entry >= code.fileSize) {
        why = Cat("the entry point ", entry, " lies outside the code");
        return false;
    }
    program = DosProgram{};
    program.image.assign(data.place + data.fileSize, 0);
    std::copy_n(elf.begin() + code.fileOffset, code.fileSize, program.image.begin());
    std::copy_n(elf.begin() + data.fileOffset, data.fileSize, program.image.begin() + data.place);
    program.entry = static_cast<std::uint16_t>(entry);
    program.dataOffset = data.place;
    program.stackTop = data.memorySize;
    return true;
}

bool ExecutablePart(const DosProgram& program, std::uint16_t dataAreaBase,
                    std::vector<std::uint8_t>& bytes, std::string& why) {
    const std::uint32_t total = dataAreaBase;
    if (total < MzHeaderBytes || program.image.size() > total - MzHeaderBytes) {
        why = Cat("the DOS program's image is ", program.image.size(), " bytes; with its ",
                  MzHeaderBytes, "-byte header it does not fit below data-area-base ", total, " (",
                  total - MzHeaderBytes,
                  " bytes for the image): raise data-area-base in the issue's manifest");
        return false;
    }
    const std::uint32_t image = total - MzHeaderBytes;
    // Memory beyond the loaded image: the rest of the data segment's 64 KB.
    const std::uint32_t end = program.dataOffset + SegmentBytes;
    const std::uint32_t extra = end > image ? (end - image + Paragraph - 1) / Paragraph : 0;
    bytes.assign(total, 0);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    Put16(bytes, 2, total % 512);                      // bytes in the last 512-byte page
    Put16(bytes, 4, (total + 511) / 512);              // 512-byte pages, the last one partly used
    Put16(bytes, 6, 0);                                // relocations
    Put16(bytes, 8, MzHeaderBytes / Paragraph);        // header size in paragraphs
    Put16(bytes, 10, extra);                           // paragraphs needed beyond the image
    Put16(bytes, 12, extra);                           // and no more
    Put16(bytes, 14, program.dataOffset / Paragraph);  // SS: the data segment
    Put16(bytes, 16, program.stackTop);                // SP
    Put16(bytes, 18, 0);                               // checksum, unused
    Put16(bytes, 20, program.entry);                   // IP
    Put16(bytes, 22, 0);                               // CS: the code at image offset 0
    Put16(bytes, 24, 0x1C);                            // relocation table offset (empty)
    Put16(bytes, 26, 0);                               // overlay number
    std::copy(program.image.begin(), program.image.end(), bytes.begin() + MzHeaderBytes);
    return true;
}

bool CheckExecutablePart(const std::vector<std::uint8_t>& bytes, std::uint16_t dataAreaBase,
                         std::string& why) {
    if (bytes.size() < dataAreaBase || dataAreaBase < MzHeaderBytes) {
        why = Cat("the file is shorter than its ", dataAreaBase, "-byte executable part");
        return false;
    }
    if (bytes[0] != 'M' || bytes[1] != 'Z') {
        why = "no MZ signature";
        return false;
    }
    const std::uint32_t lastPage = Get16(bytes, 2);
    const std::uint32_t pages = Get16(bytes, 4);
    const std::uint32_t loadEnd = (pages - 1) * 512 + (lastPage == 0 ? 512 : lastPage);
    if (pages == 0 || lastPage >= 512 || loadEnd != dataAreaBase) {
        why = Cat("the MZ header's load image ends at ", loadEnd, ", not at ", dataAreaBase);
        return false;
    }
    const std::uint32_t header = Get16(bytes, 8) * Paragraph;
    if (Get16(bytes, 6) != 0 || header < 0x1C || header >= dataAreaBase) {
        why = "the MZ header has relocations or a header size outside the executable part";
        return false;
    }
    const std::uint32_t image = dataAreaBase - header;
    const std::uint32_t code = Get16(bytes, 22) * Paragraph + Get16(bytes, 20);
    if (code >= image) {
        why = Cat("the entry point CS:IP lies at image offset ", code, ", outside the ", image,
                  "-byte image");
        return false;
    }
    const std::uint32_t data = Get16(bytes, 14) * Paragraph;
    const std::uint32_t sp = Get16(bytes, 16);
    const std::uint32_t memory = image + Get16(bytes, 10) * Paragraph;
    if (data >= image || sp == 0 || sp % 2 != 0 || data + SegmentBytes > memory ||
        Get16(bytes, 12) < Get16(bytes, 10)) {
        why = Cat("the stack segment SS at image offset ", data, " with SP ", sp,
                  " is not a data segment that starts in the image with all its 64 KB in the "
                  "memory the header asks for");
        return false;
    }
    return true;
}

}  // namespace zx::pack
