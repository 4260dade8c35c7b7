#include "machine/MouseVector.h"

namespace zx::machine {
namespace {

constexpr std::uint32_t VectorAddress = 0x33 * 4;

// Where the vector points: a driver's entry (a short jump, as drivers
// usually begin) or the BIOS's IRET at F000:FF53h.
constexpr std::uint16_t DriverSegment = 0xC800;
constexpr std::uint16_t DriverOffset = 0x0010;
constexpr std::uint16_t IretSegment = 0xF000;
constexpr std::uint16_t IretOffset = 0xFF53;
constexpr std::uint8_t ShortJump = 0xEB;
constexpr std::uint8_t Iret = 0xCF;

std::uint32_t Linear(std::uint16_t segment, std::uint16_t offset) {
    return std::uint32_t{segment} * 16 + offset;
}

}  // namespace

std::optional<std::uint8_t> MouseVectorByte(MouseVector vector, std::uint32_t linear) {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
    if (vector == MouseVector::Driver) {
        segment = DriverSegment;
        offset = DriverOffset;
    } else if (vector == MouseVector::Iret) {
        segment = IretSegment;
        offset = IretOffset;
    }
    if (linear >= VectorAddress && linear < VectorAddress + 4) {
        const std::uint32_t far = std::uint32_t{segment} << 16 | offset;
        return static_cast<std::uint8_t>(far >> (8 * (linear - VectorAddress)));
    }
    if (vector != MouseVector::Null && linear == Linear(segment, offset)) {
        return vector == MouseVector::Driver ? ShortJump : Iret;
    }
    return std::nullopt;
}

}  // namespace zx::machine
