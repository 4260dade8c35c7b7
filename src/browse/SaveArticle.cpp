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
    s.browse.SaveFileName[6] = digits.tens;
    s.browse.SaveFileName[7] = digits.ones;

    const DosResult created = s.pc.DosCreate(s.browse.SaveFileName, 0);
    bool written = false;
    if (!created.carry) {
        const DosResult write = s.pc.DosWrite(created.ax, s.file.ReadBuffer, saveLength);
        written = !write.carry && write.ax == saveLength;
    }

    data::DescrambleInPlace(s.file.ReadBuffer, saveLength);  // scrambled again

    if (!created.carry) {
        s.pc.DosClose(created.ax);
        if (!written) {
            s.pc.DosDelete(s.browse.SaveFileName);
        }
    }
}

}  // namespace zx::browse
