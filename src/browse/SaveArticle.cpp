#include "browse/SaveArticle.h"

#include "data/IndexLookup.h"
#include "data/Scramble.h"
#include "text/PageCounters.h"

namespace zx::browse {

void SaveArticle(Session& s) {
    const std::uint8_t article =
        data::ArticleNumberOf(s.browse.Pages.ContentsPage, s.browse.SelectedEntry);
    std::uint16_t saveLength = data::SaveLengthOf(article);
    if (saveLength > data::ReadBufferSize) {
        saveLength = data::ReadBufferSize;
    }
    data::DescrambleInPlace(s.file.ReadBuffer, saveLength);

    const text::TwoDigits digits = text::ToTwoDigits(article);
    BrowseState& b = s.browse;
    b.SaveFileName[6] = b.SaveTempName[6] = digits.tens;
    b.SaveFileName[7] = b.SaveTempName[7] = digits.ones;

    const DosResult created = s.pc.DosCreate(b.SaveTempName, 0);
    bool written = false;
    if (!created.carry) {
        const DosResult write = s.pc.DosWrite(created.ax, s.file.ReadBuffer, saveLength);
        written = !write.carry && write.ax == saveLength;
    }

    data::DescrambleInPlace(s.file.ReadBuffer, saveLength);  // scrambled again

    if (created.carry) {
        return;
    }
    written = !s.pc.DosClose(created.ax).carry && written;
    if (written) {
        // DOS renames only onto a free name. The old file's delete may
        // fail (there was none); the rename says whether the name is free.
        s.pc.DosDelete(b.SaveFileName);
        written = !s.pc.DosRename(b.SaveTempName, b.SaveFileName).carry;
    }
    if (!written) {
        s.pc.DosDelete(b.SaveTempName);
    }
}

}  // namespace zx::browse
