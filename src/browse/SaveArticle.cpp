#include "browse/SaveArticle.h"

#include "data/IndexLookup.h"
#include "data/Scramble.h"
#include "text/PageCounters.h"

namespace zx::browse {
namespace {

// Whether the open file is `length` bytes long by its own account: a disk
// that is full may take fewer bytes than a write reports.
bool FileLengthIs(Platform& pc, std::uint16_t handle, std::uint16_t length) {
    const DosResult end = pc.DosSeek(handle, SeekMethod::FromEnd, 0);
    return !end.carry && end.dx == 0 && end.ax == length;
}

// Renames the earlier save aside; false when there was none or it could not
// be moved. A .BAK left by a save that was cut off after the new file took
// its name is older than the save it stands beside, and gives way.
bool MoveEarlierSaveAside(Platform& pc, const BrowseState& b) {
    const DosResult aside = pc.DosRename(b.SaveFileName, b.SaveAsideName);
    if (!aside.carry) {
        return true;
    }
    if (aside.ax == static_cast<std::uint16_t>(DosError::FileNotFound)) {
        return false;
    }
    pc.DosDelete(b.SaveAsideName);
    return !pc.DosRename(b.SaveFileName, b.SaveAsideName).carry;
}

}  // namespace

void SaveArticle(Session& s) {
    const std::uint8_t article =
        data::ArticleNumberOf(s.state.Browse.Pages.ContentsPage, s.state.Browse.SelectedEntry);
    std::uint16_t saveLength = data::SaveLengthOf(article);
    if (saveLength > data::ReadBufferSize) {
        saveLength = data::ReadBufferSize;
    }
    data::DescrambleInPlace(s.state.File.ReadBuffer, saveLength);

    const text::TwoDigits digits = text::ToTwoDigits(article);
    BrowseState& b = s.state.Browse;
    b.SaveFileName[6] = b.SaveTempName[6] = b.SaveAsideName[6] = digits.tens;
    b.SaveFileName[7] = b.SaveTempName[7] = b.SaveAsideName[7] = digits.ones;

    const DosResult created = s.pc.DosCreate(b.SaveTempName, 0);
    bool written = false;
    if (!created.carry) {
        const DosResult write = s.pc.DosWrite(created.ax, s.state.File.ReadBuffer, saveLength);
        written = !write.carry && write.ax == saveLength;
    }

    data::DescrambleInPlace(s.state.File.ReadBuffer, saveLength);  // scrambled again

    if (created.carry) {
        return;
    }
    written = written && FileLengthIs(s.pc, created.ax, saveLength);
    written = !s.pc.DosClose(created.ax).carry && written;
    if (!written) {
        s.pc.DosDelete(b.SaveTempName);
        return;
    }
    // DOS renames only onto a free name: the earlier save steps aside first,
    // and the rename into place says whether the name is free.
    const bool movedAside = MoveEarlierSaveAside(s.pc, b);
    if (!s.pc.DosRename(b.SaveTempName, b.SaveFileName).carry) {
        if (movedAside) {
            s.pc.DosDelete(b.SaveAsideName);
        }
        return;
    }
    if (movedAside) {
        s.pc.DosRename(b.SaveAsideName, b.SaveFileName);
    }
    s.pc.DosDelete(b.SaveTempName);
}

}  // namespace zx::browse
