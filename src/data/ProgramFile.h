#pragma once

// The program's own file as a container: the handle that stays open for the
// whole run, the positioning operations that reach the DataArea, and the one
// staging buffer that every read lands in.

#include <cstdint>

#include "data/DataArea.h"
#include "platform/Platform.h"

namespace zx::data {

struct ProgramFile {
    // Clears the buffer in place. Defined out of line, so that a compiler
    // building the state of the whole reader does not keep a 35,000-byte
    // image of this emptiness among its constants to copy from.
    ProgramFile();

    std::uint16_t Handle = 0;
    std::uint8_t ReadBuffer[ReadBufferSize];
};

// The shortest file that holds the whole DataArea behind the executable part.
inline constexpr std::uint32_t ProgramFileMinimumSize = DataAreaBase + DataAreaSize;

// Opens ZANDREX.EXE read-only in the current directory and keeps the handle.
// Gives false when the file can't be opened or is too short to hold the
// DataArea; the file position is back at the start otherwise.
bool OpenProgramFile(Platform& pc, ProgramFile& file);

// File position := DataAreaBase. Each gives the DOS outcome, which most
// callers have no use for.
DosResult SeekDataArea(Platform& pc, const ProgramFile& file);

// File position := DataAreaBase + the ArticleBlob's offset, a 32-bit sum.
DosResult SeekArticleBlob(Platform& pc, const ProgramFile& file);

// File position += amount.
DosResult SeekForward(Platform& pc, const ProgramFile& file, std::uint32_t amount);

// Reads the next ReadBufferSize bytes into the ReadBuffer; fewer arrive at
// the end of the file and the rest of the buffer keeps what it held.
DosResult FillReadBuffer(Platform& pc, ProgramFile& file);

}  // namespace zx::data
