// The reader's costly operations on the virtual PC with the built issue:
// the pictures, the snapshot copies, every kind of page change, the whole
// start-up and a reading session. Each is also given as a multiple of one
// memcpy of a 307,200-byte frame measured in the same run (RatioReporter),
// so the figures compare across machines.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "IssueDirectory.h"
#include "ReaderBenchmarks.h"
#include "app/Reader.h"
#include "browse/ArticleViewer.h"
#include "browse/ContentsBrowser.h"
#include "browse/Highlight.h"
#include "data/IndexLookup.h"
#include "data/IssueTables.h"
#include "data/Scramble.h"
#include "platform/ScanCodes.h"
#include "screen/Picture.h"
#include "screen/Snapshot.h"

namespace zx::bench {
namespace {

constexpr std::size_t FrameBytes = 640 * 480;

// Two frames on page boundaries, as frame buffers lie: a copy between
// buffers at different offsets within their pages can take ten times as
// long on some processors, which would make the baseline meaningless.
struct alignas(4096) Frame {
    std::uint8_t bytes[FrameBytes];
};

void MemcpyFrame(benchmark::State& state) {
    auto from = std::make_unique<Frame>();
    auto to = std::make_unique<Frame>();
    std::memset(from->bytes, 0x5A, FrameBytes);
    std::memset(to->bytes, 0, FrameBytes);
    for (auto _ : state) {
        std::memcpy(to->bytes, from->bytes, FrameBytes);
        benchmark::DoNotOptimize(to->bytes);
        benchmark::ClobberMemory();
    }
}

void ShowTitlePicture(benchmark::State& state) {
    IssueDirectory directory;
    auto reader = ComposeReader(directory.path());
    for (auto _ : state) {
        screen::ShowPicture(reader->pc, reader->frame, reader->file, screen::TitlePicture);
    }
}

void DrawWatermark(benchmark::State& state) {
    IssueDirectory directory;
    auto reader = ComposeReader(directory.path());
    for (auto _ : state) {
        screen::DrawWatermark(reader->pc, reader->frame, reader->file);
    }
}

void SaveScreenSnapshot(benchmark::State& state) {
    IssueDirectory directory;
    auto reader = ComposeReader(directory.path());
    screen::FreeScreenSnapshot(reader->pc, reader->snapshot);
    for (auto _ : state) {
        if (!screen::SaveScreenSnapshot(reader->pc, reader->frame, reader->snapshot)) {
            state.SkipWithError("the block could not be allocated");
            break;
        }
        state.PauseTiming();
        screen::FreeScreenSnapshot(reader->pc, reader->snapshot);  // each save allocates
        state.ResumeTiming();
    }
}

void RestoreScreenSnapshot(benchmark::State& state) {
    IssueDirectory directory;
    auto reader = ComposeReader(directory.path());
    for (auto _ : state) {
        screen::RestoreScreenSnapshot(reader->pc, reader->frame, reader->snapshot);
    }
}

void ShowContentsPage(benchmark::State& state) {
    IssueDirectory directory;
    auto reader = ComposeReader(directory.path());
    for (auto _ : state) {
        browse::ShowContentsPage(reader->session);
    }
}

// The glyphs that a page draws: the characters other than spaces up to its
// 35th line end or its end-of-text code.
unsigned GlyphsOnPage(const data::ProgramFile& file, std::uint16_t start) {
    unsigned glyphs = 0;
    unsigned lines = 0;
    for (std::uint32_t i = start; i < data::ReadBufferSize && lines < 35; ++i) {
        const std::uint8_t code = data::Descramble(file.ReadBuffer[i]);
        if (code == 0xFF) {
            break;
        }
        if (code == 0x0D) {
            ++lines;
            ++i;
        } else if (code > 0x20 && code < 0xE0) {
            ++glyphs;
        }
    }
    return glyphs;
}

struct PagePlace {
    std::uint8_t article = 1;
    std::uint8_t page = 1;
    unsigned glyphs = 0;
};

PagePlace LongestPage(ComposedReader& reader) {
    PagePlace longest;
    for (std::uint8_t article = 1; article <= data::ArticleCount; ++article) {
        reader.openArticle(article);
        for (std::uint8_t page = 1; page <= data::ArticlePageCountOf(article); ++page) {
            const unsigned glyphs =
                GlyphsOnPage(reader.file, data::ArticlePageStart(article, page));
            if (glyphs > longest.glyphs) {
                longest = PagePlace{article, page, glyphs};
            }
        }
    }
    return longest;
}

void ShowArticlePage(benchmark::State& state) {
    IssueDirectory directory;
    auto reader = ComposeReader(directory.path());
    const PagePlace longest = LongestPage(*reader);
    reader->openArticle(longest.article);
    reader->browse.Pages.ArticlePage = longest.page;
    for (auto _ : state) {
        browse::ShowArticlePage(reader->session);
    }
    state.SetLabel("article " + std::to_string(longest.article) + " page " +
                   std::to_string(longest.page) + ", " + std::to_string(longest.glyphs) +
                   " glyphs");
}

void MoveHighlight(benchmark::State& state) {
    IssueDirectory directory;
    auto reader = ComposeReader(directory.path());
    browse::ShowContentsPage(reader->session);
    std::uint8_t previous = 1;
    std::uint8_t selected = 2;
    for (auto _ : state) {
        browse::MoveHighlight(reader->pc, reader->frame, 1, previous, selected);
        std::swap(previous, selected);
    }
}

// Thrown from the poll hook once the first contents page stands.
struct FirstContentsPage {};

// From the mouse check to the first contents page with its cursor: the key
// waits are answered at once, and the run stops at the browser's first poll
// of its loop (its page redraw has polled once before, waiting for release).
void StartUpToContents(benchmark::State& state) {
    IssueDirectory directory;
    for (auto _ : state) {
        state.PauseTiming();
        auto pc = std::make_unique<machine::VirtualPc>(
            machine::VirtualPcOptions{.directory = directory.path()});
        int mouseQueries = 0;
        bool reached = false;
        pc->setPollHook([&](machine::PollKind kind) {
            if (kind == machine::PollKind::KeyRead && pc->keyboard().empty()) {
                pc->pushKey(key::Space, ' ');
            }
            if (kind == machine::PollKind::MouseQuery && ++mouseQueries == 2) {
                throw FirstContentsPage{};
            }
        });
        state.ResumeTiming();
        try {
            app::RunReader(*pc);
        } catch (const FirstContentsPage&) {
            reached = true;
        } catch (const machine::ProgramTerminated&) {
        }
        if (!reached) {
            state.SkipWithError("the reader ended before its first contents page");
            break;
        }
        state.PauseTiming();
        pc.reset();
        state.ResumeTiming();
    }
}

// Article 17 from the contents: open it, page through its five pages, save
// it, leave, and the contents page drawn again.
void ReadAndSaveArticle17(benchmark::State& state) {
    IssueDirectory directory;
    auto reader = ComposeReader(directory.path());
    browse::ShowContentsPage(reader->session);
    constexpr std::uint8_t article = 17;
    const std::uint8_t pages = data::ArticlePageCountOf(article);
    for (auto _ : state) {
        state.PauseTiming();
        reader->selectArticle(article);
        for (std::uint8_t p = 1; p < pages; ++p) {
            reader->pc.pushKey(key::Down, 0);
        }
        reader->pc.pushKey(key::S, 's');
        reader->pc.pushKey(key::Esc, 0x1B);
        state.ResumeTiming();
        browse::ArticleViewer(reader->session);
        browse::ShowContentsPage(reader->session);
        if (!reader->pc.keyboard().empty() || reader->browse.Pages.ArticlePage != pages) {
            state.SkipWithError("the viewer did not take the session's keys");
            break;
        }
    }
}

}  // namespace

void RegisterReaderBenchmarks() {
    // The memcpy comes first: the reporter gives every later figure as a
    // multiple of it.
    benchmark::RegisterBenchmark(MemcpyBaselineName, MemcpyFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ShowPicture/title", ShowTitlePicture)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DrawWatermark", DrawWatermark)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SaveScreenSnapshot", SaveScreenSnapshot)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("RestoreScreenSnapshot", RestoreScreenSnapshot)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ShowContentsPage", ShowContentsPage)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ShowArticlePage/longest", ShowArticlePage)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MoveHighlight", MoveHighlight)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("StartUp/to-first-contents-page", StartUpToContents)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Article17/open-page-save-leave", ReadAndSaveArticle17)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace zx::bench
