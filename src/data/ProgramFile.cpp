#include "data/ProgramFile.h"

namespace zx::data {

ProgramFile::ProgramFile() {
    for (std::uint8_t& byte : ReadBuffer) {
        byte = 0;
    }
}

bool OpenProgramFile(Platform& pc, ProgramFile& file) {
    const DosResult opened = pc.DosOpen(ProgramFileName, 0);
    if (opened.carry) {
        return false;
    }
    file.Handle = opened.ax;

    // A seek of 0 from the end gives the file's length in DX:AX.
    const DosResult end = pc.DosSeek(file.Handle, SeekMethod::FromEnd, 0);
    if (end.carry) {
        return false;
    }
    const std::uint32_t length = (std::uint32_t{end.dx} << 16) | end.ax;
    if (length < ProgramFileMinimumSize) {
        return false;
    }
    const DosResult start = pc.DosSeek(file.Handle, SeekMethod::FromStart, 0);
    return !start.carry;
}

DosResult SeekDataArea(Platform& pc, const ProgramFile& file) {
    return pc.DosSeek(file.Handle, SeekMethod::FromStart, DataAreaBase);
}

DosResult SeekArticleBlob(Platform& pc, const ProgramFile& file) {
    return pc.DosSeek(file.Handle, SeekMethod::FromStart,
                      std::uint32_t{DataAreaBase} + ArticleBlobOffset);
}

DosResult SeekForward(Platform& pc, const ProgramFile& file, std::uint32_t amount) {
    return pc.DosSeek(file.Handle, SeekMethod::FromCurrent, amount);
}

DosResult FillReadBuffer(Platform& pc, ProgramFile& file) {
    return pc.DosRead(file.Handle, file.ReadBuffer, ReadBufferSize);
}

}  // namespace zx::data
