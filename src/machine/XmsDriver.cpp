#include "machine/XmsDriver.h"

#include <algorithm>

#include "platform/LittleEndian.h"

namespace zx::machine {

namespace {

XmsResult Failure(std::uint8_t code) {
    return {0, 0, code};
}
XmsResult Failure(XmsError error) {
    return Failure(static_cast<std::uint8_t>(error));
}

}  // namespace

std::uint32_t XmsDriver::freeKb() const {
    std::uint32_t used = 0;
    for (const auto& [handle, bytes] : blocks_) {
        used += static_cast<std::uint32_t>(bytes.size() / 1024);
    }
    return TotalKb - used;
}

XmsResult XmsDriver::allocate(std::uint16_t kilobytes) {
    if (kilobytes > freeKb()) {
        return Failure(XmsError::OutOfMemory);
    }
    if (blocks_.size() >= MaxHandles) {
        return Failure(XmsError::OutOfHandles);
    }
    // Handles are not reused, so a stale handle stays invalid.
    while (nextHandle_ == 0 || blocks_.count(nextHandle_) != 0) {
        ++nextHandle_;
    }
    const std::uint16_t handle = nextHandle_++;
    blocks_.emplace(handle, std::vector<std::uint8_t>(std::size_t{kilobytes} * 1024, 0));
    return {1, handle, 0};
}

XmsResult XmsDriver::free(std::uint16_t handle) {
    if (blocks_.erase(handle) == 0) {
        return Failure(XmsError::InvalidHandle);
    }
    return {1, 0, 0};
}

bool XmsDriver::resolve(std::uint16_t handle, std::uint32_t offset, std::uint64_t length,
                        End& end) {
    if (handle == 0) {
        // Offset low word, segment high word.
        const FarAddress address{static_cast<std::uint16_t>(offset >> 16),
                                 static_cast<std::uint16_t>(offset & 0xFFFF)};
        end.offset = RealModeMemory::Linear(address);
        return RealModeMemory::Holds(end.offset, length);
    }
    auto found = blocks_.find(handle);
    end.block = &found->second;
    end.offset = offset;
    return std::uint64_t{offset} + length <= found->second.size();
}

void XmsDriver::readEnd(const End& end, std::uint8_t* out, std::uint32_t length) const {
    if (end.block != nullptr) {
        std::copy_n(end.block->data() + end.offset, length, out);
    } else {
        memory_.readSpan(end.offset, out, length);
    }
}

void XmsDriver::writeEnd(const End& end, const std::uint8_t* in, std::uint32_t length) {
    if (end.block != nullptr) {
        std::copy_n(in, length, end.block->data() + end.offset);
    } else {
        memory_.writeSpan(end.offset, in, length);
    }
}

XmsResult XmsDriver::move(const XmsMoveStructure& move) {
    const std::uint32_t length = ReadDoubleWord(&move[0]);
    const std::uint16_t sourceHandle = ReadWord(&move[4]);
    const std::uint32_t sourceOffset = ReadDoubleWord(&move[6]);
    const std::uint16_t destHandle = ReadWord(&move[10]);
    const std::uint32_t destOffset = ReadDoubleWord(&move[12]);

    if (sourceHandle != 0 && blocks_.count(sourceHandle) == 0) {
        return Failure(XmsError::InvalidSourceHandle);
    }
    if (destHandle != 0 && blocks_.count(destHandle) == 0) {
        return Failure(XmsError::InvalidDestHandle);
    }
    if (length % 2 != 0) {
        return Failure(XmsError::InvalidLength);
    }
    End source;
    End dest;
    if (!resolve(sourceHandle, sourceOffset, length, source)) {
        return Failure(XmsError::InvalidSourceOffset);
    }
    if (!resolve(destHandle, destOffset, length, dest)) {
        return Failure(XmsError::InvalidDestOffset);
    }
    // A block and real-mode memory can't overlap: straight across.
    if (source.block != nullptr && dest.block == nullptr) {
        memory_.writeSpan(dest.offset, source.block->data() + source.offset, length);
        return {1, 0, 0};
    }
    if (source.block == nullptr && dest.block != nullptr) {
        memory_.readSpan(source.offset, dest.block->data() + dest.offset, length);
        return {1, 0, 0};
    }
    // Otherwise through a copy, so overlapping ends move as if all were read first.
    std::vector<std::uint8_t> bytes(length);
    readEnd(source, bytes.data(), length);
    writeEnd(dest, bytes.data(), length);
    return {1, 0, 0};
}

}  // namespace zx::machine
