// The composed reader that the hostile tests and the benchmarks build on: it
// must stand where the program itself stands at its first contents page,
// select every article on the contents page the browser shows it on, and
// fail loudly where the program's start-up checks would end it.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "TempDirectory.h"
#include "app/Reader.h"
#include "browse/ContentsBrowser.h"
#include "data/IndexLookup.h"
#include "data/IssueTables.h"
#include "machine/VirtualPc.h"
#include "support/RealIssue.h"
#include "testbed/ComposedReader.h"

namespace zx::testing {
namespace {

// What the screen and the mouse driver show.
struct Shown {
    std::vector<std::uint8_t> frame;
    std::vector<std::array<std::uint8_t, 3>> palette;
    std::array<std::uint16_t, 4> mouseRanges{};
    std::size_t xmsHandles = 0;
    std::size_t openFiles = 0;

    explicit Shown(const machine::VirtualPc& pc)
        : frame(pc.video().frame(), pc.video().frame() + 640 * 480),
          mouseRanges{pc.mouse().minX(), pc.mouse().maxX(), pc.mouse().minY(), pc.mouse().maxY()},
          xmsHandles(pc.xms().handlesInUse()),
          openFiles(pc.files().openCount()) {
        for (int i = 0; i < 256; ++i) {
            palette.push_back(pc.ports().dac(static_cast<std::uint8_t>(i)));
        }
    }
    bool operator==(const Shown&) const = default;
};

struct FirstContentsPage {};

machine::VirtualPcOptions IssueIn(const TempDirectory& directory) {
    std::filesystem::copy_file(BuiltIssueFile(), directory.path() / "ZANDREX.EXE");
    return machine::VirtualPcOptions{.directory = directory.path()};
}

TEST(ComposedReader, StandsWhereTheProgramStandsAtItsFirstContentsPage) {
    TempDirectory programDirectory;
    machine::VirtualPc program(IssueIn(programDirectory));
    // The key waits answered at once; stopped at the browser's first poll of
    // its loop (its page redraw has queried the mouse once before).
    int mouseQueries = 0;
    program.setPollHook([&](machine::PollKind kind) {
        if (kind == machine::PollKind::KeyRead && program.keyboard().size() == 0) {
            program.pushKey(0x39, ' ');
        }
        if (kind == machine::PollKind::MouseQuery && ++mouseQueries == 2) {
            throw FirstContentsPage{};
        }
    });
    EXPECT_THROW(app::RunReader(program), FirstContentsPage);

    TempDirectory composedDirectory;
    auto composed = ComposeReader(IssueIn(composedDirectory));
    EXPECT_EQ(composed->browse.Pages.ContentsPage, 1);
    EXPECT_EQ(composed->browse.SelectedEntry, 1);
    browse::ShowContentsPage(composed->session);

    EXPECT_TRUE(Shown(composed->pc) == Shown(program))
        << "the composed reader's screen, palette or drivers differ from the program's";
}

TEST(ComposedReader, SelectsEveryArticleOnItsContentsPage) {
    ComposedReader reader(machine::VirtualPcOptions{});
    for (std::uint8_t article = 1; article <= data::ArticleCount; ++article) {
        reader.selectArticle(article);
        const browse::BrowseState& b = reader.browse;
        const std::uint8_t page = b.Pages.ContentsPage;
        ASSERT_EQ(data::ArticleNumberOf(page, b.SelectedEntry), article);
        EXPECT_EQ(b.PageLines, data::ContentsPageLines(page)) << "article " << int(article);
        EXPECT_EQ(b.PageEntries, data::ContentsPageEntries(page)) << "article " << int(article);
        EXPECT_EQ(b.PageTextOffset, data::ContentsPageTextOffset(page))
            << "article " << int(article);
        EXPECT_EQ(b.Pages.ArticlePage, 1);
        EXPECT_EQ(b.Pages.ArticlePageCount, data::ArticlePageCountOf(article));
    }
}

TEST(ComposedReader, FailsWhereTheStartUpChecksWouldEndTheProgram) {
    TempDirectory empty;
    EXPECT_THROW(ComposeReader(machine::VirtualPcOptions{.directory = empty.path()}),
                 std::runtime_error);
}

}  // namespace
}  // namespace zx::testing
