#include "machine/ModeInfoBlock.h"

#include <algorithm>
#include <iterator>

#include "platform/LittleEndian.h"

namespace zx::machine {

namespace {

void Put16(std::uint8_t (&block)[256], int at, std::uint16_t value) {
    WriteWord(&block[at], value);
}

}  // namespace

void FillModeInfoBlock101(std::uint8_t (&block)[256], std::uint16_t granularityKb) {
    std::fill(std::begin(block), std::end(block), std::uint8_t{0});
    Put16(block, 0x00, 0x001B);         // ModeAttributes: supported, colour, graphics
    block[0x02] = 0x07;                 // WinAAttributes: exists, readable, writable
    block[0x03] = 0x00;                 // WinBAttributes: no window B
    Put16(block, 0x04, granularityKb);  // WinGranularity
    Put16(block, 0x06, 64);             // WinSize
    Put16(block, 0x08, 0xA000);         // WinASegment
    Put16(block, 0x0A, 0x0000);         // WinBSegment
    Put16(block, 0x10, 640);            // BytesPerScanLine
    Put16(block, 0x12, 640);            // XResolution
    Put16(block, 0x14, 480);            // YResolution
    block[0x16] = 8;                    // XCharSize
    block[0x17] = 16;                   // YCharSize
    block[0x18] = 1;                    // NumberOfPlanes
    block[0x19] = 8;                    // BitsPerPixel
    block[0x1A] = 1;                    // NumberOfBanks
    block[0x1B] = 4;                    // MemoryModel: packed pixel
    block[0x1C] = 0;                    // BankSize
    block[0x1D] = 0;                    // NumberOfImagePages: one page
    block[0x1E] = 1;                    // Reserved
}

}  // namespace zx::machine
