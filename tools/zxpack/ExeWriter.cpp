#include "ExeWriter.h"

#include <cstring>

#include "Diagnostics.h"
#include "data/DataArea.h"
#include "data/LittleEndian.h"

namespace zx::pack {
namespace {

constexpr std::size_t HeaderBytes = 32;  // two paragraphs, no relocations
constexpr std::uint16_t StackBytes = 0x200;

// The program, at CS:0 with CS = DS = the load segment:
//   push cs / pop ds       0E 1F
//   mov dx, message        BA lo hi
//   mov ah, 09h            B4 09      DOS: print a "$"-terminated text
//   int 21h                CD 21
//   mov ax, 4C00h          B8 00 4C   DOS: terminate with exit code 0
//   int 21h                CD 21
constexpr std::uint8_t Code[] = {0x0E, 0x1F, 0xBA, 0x00, 0x00, 0xB4, 0x09,
                                 0xCD, 0x21, 0xB8, 0x00, 0x4C, 0xCD, 0x21};
constexpr std::size_t MessageOffset = sizeof(Code);

void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t value) {
    data::WriteWord(&bytes[at], static_cast<std::uint16_t>(value));
}

unsigned Get16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return data::ReadWord(&bytes[at]);
}

}  // namespace

const char ExecutableMessage[] =
    "ZANDREX.EXE holds the data of ZANDREX #1; the ZANDREX reader runs it.";

std::vector<std::uint8_t> ExecutablePart() {
    constexpr std::size_t total = data::DataAreaBase;
    constexpr std::size_t image = total - HeaderBytes;
    constexpr std::size_t imageParagraphs = (image + 15) / 16;
    std::vector<std::uint8_t> bytes(total, 0);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    Put16(bytes, 2, total % 512);          // bytes in the last 512-byte page
    Put16(bytes, 4, (total + 511) / 512);  // 512-byte pages, the last one partly used
    Put16(bytes, 6, 0);                    // relocations
    Put16(bytes, 8, HeaderBytes / 16);     // header size in paragraphs
    Put16(bytes, 10, StackBytes / 16);     // paragraphs needed beyond the image: the stack
    Put16(bytes, 12, StackBytes / 16);     // and no more
    Put16(bytes, 14, imageParagraphs);     // SS: just after the image
    Put16(bytes, 16, StackBytes);          // SP
    Put16(bytes, 18, 0);                   // checksum, unused
    Put16(bytes, 20, 0);                   // IP
    Put16(bytes, 22, 0);                   // CS
    Put16(bytes, 24, 0x1C);                // relocation table offset (empty)
    Put16(bytes, 26, 0);                   // overlay number
    std::memcpy(bytes.data() + HeaderBytes, Code, sizeof(Code));
    Put16(bytes, HeaderBytes + 3, MessageOffset);
    const std::string text = std::string(ExecutableMessage) + "\r\n$";
    std::memcpy(bytes.data() + HeaderBytes + MessageOffset, text.data(), text.size());
    return bytes;
}

bool CheckExecutablePart(const std::vector<std::uint8_t>& bytes, std::string& why) {
    if (bytes.size() < data::DataAreaBase) {
        why = Cat("the file is shorter than its ", data::DataAreaBase, "-byte executable part");
        return false;
    }
    if (bytes[0] != 'M' || bytes[1] != 'Z') {
        why = "no MZ signature";
        return false;
    }
    const unsigned lastPage = Get16(bytes, 2);
    const unsigned pages = Get16(bytes, 4);
    const unsigned loadEnd = (pages - 1) * 512 + (lastPage == 0 ? 512 : lastPage);
    if (pages == 0 || loadEnd != data::DataAreaBase) {
        why = Cat("the MZ header's load image ends at ", loadEnd, ", not at ", data::DataAreaBase);
        return false;
    }
    const unsigned header = Get16(bytes, 8) * 16;
    const unsigned ip = Get16(bytes, 20);
    const unsigned cs = Get16(bytes, 22);
    const std::size_t entry = header + cs * 16 + ip;
    if (Get16(bytes, 6) != 0 || entry + sizeof(Code) > data::DataAreaBase ||
        std::memcmp(bytes.data() + entry, Code, 3) != 0 ||
        std::memcmp(bytes.data() + entry + 5, Code + 5, sizeof(Code) - 5) != 0) {
        why = "the MZ program is not the print-and-exit code";
        return false;
    }
    const std::size_t message = header + cs * 16 + Get16(bytes, entry + 3);
    std::size_t end = message;
    while (end < data::DataAreaBase && bytes[end] != '$') {
        ++end;
    }
    if (end >= data::DataAreaBase) {
        why = "the MZ program's message has no '$' end";
        return false;
    }
    return true;
}

}  // namespace zx::pack
