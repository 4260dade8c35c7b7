#pragma once

// The extended-memory driver: blocks of extended memory by handle, and the
// move function between blocks and the real-mode memory that exists.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "machine/RealModeMemory.h"
#include "platform/Platform.h"

namespace zx::machine {

class XmsDriver {
  public:
    static constexpr std::uint32_t TotalKb = 16384;
    static constexpr std::size_t MaxHandles = 32;

    explicit XmsDriver(RealModeMemory& memory) : memory_(memory) {}

    XmsResult allocate(std::uint16_t kilobytes);
    XmsResult free(std::uint16_t handle);
    XmsResult move(const XmsMoveStructure& move);

    std::size_t handlesInUse() const { return blocks_.size(); }

  private:
    // One end of a move: a block and an offset in it, or a real-mode address.
    struct End {
        std::vector<std::uint8_t>* block = nullptr;
        std::uint32_t offset = 0;
    };
    bool resolve(std::uint16_t handle, std::uint32_t offset, std::uint64_t length, End& end);
    // The `length` bytes of an end, moved in one piece.
    void readEnd(const End& end, std::uint8_t* out, std::uint32_t length) const;
    void writeEnd(const End& end, const std::uint8_t* in, std::uint32_t length);
    std::uint32_t freeKb() const;

    RealModeMemory& memory_;
    std::map<std::uint16_t, std::vector<std::uint8_t>> blocks_;
    std::uint16_t nextHandle_ = 1;
};

}  // namespace zx::machine
