#include "ArticleLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/DataAreaFormat.h"

namespace zx::pack {
namespace {

constexpr std::uint64_t Unlimited = std::numeric_limits<std::uint32_t>::max();

struct PagePlan {
    bool endsWithFF = false;
    std::uint64_t text = 0;
    std::uint64_t room = 0;  // padding the page can take: spaces before line ends, or unlimited
    bool fixed = false;
    std::uint64_t padding = 0;
};

// Shares `total` among `pages` in proportion to their text, never giving a
// page more than its room: pages that would overflow take their room and the
// rest is shared again among the others.
bool SharePadding(std::vector<PagePlan*> pages, std::uint64_t total) {
    while (total > 0) {
        if (pages.empty()) {
            return false;
        }
        std::uint64_t weight = 0;
        for (const auto* page : pages) {
            weight += page->text;
        }
        std::vector<std::uint64_t> shares(pages.size());
        std::uint64_t given = 0;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            shares[i] = weight == 0 ? total / pages.size() : total * pages[i]->text / weight;
            given += shares[i];
        }
        // The remainder of the rounding goes one byte a page, from the last page back.
        for (std::size_t k = 0; given < total; ++k) {
            ++shares[pages.size() - 1 - k % pages.size()];
            ++given;
        }
        std::vector<PagePlan*> open;
        bool capped = false;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (shares[i] >= pages[i]->room) {
                pages[i]->padding = pages[i]->room;
                total -= pages[i]->room;
                capped = true;
            } else {
                open.push_back(pages[i]);
            }
        }
        if (!capped) {
            for (std::size_t i = 0; i < pages.size(); ++i) {
                pages[i]->padding = shares[i];
            }
            return true;
        }
        pages = std::move(open);
    }
    return true;
}

void EmitPage(const ArticlePage& page, const PagePlan& plan, std::vector<std::uint8_t>& out) {
    // Spaces before line ends go one per line in turn, never past 64 characters.
    std::vector<int> extra(page.lines.size(), 0);
    if (!plan.endsWithFF) {
        std::uint64_t left = plan.padding;
        bool progress = true;
        while (left > 0 && progress) {
            progress = false;
            for (std::size_t i = 0; i < page.lines.size() && left > 0; ++i) {
                if (page.lines[i].width + extra[i] < LineWidth) {
                    ++extra[i];
                    --left;
                    progress = true;
                }
            }
        }
    }
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        out.insert(out.end(), page.lines[i].bytes.begin(), page.lines[i].bytes.end());
        out.insert(out.end(), static_cast<std::size_t>(extra[i]), ' ');
        out.push_back(LineEnd);
        out.push_back(LineFeed);
    }
    if (plan.endsWithFF) {
        out.push_back(EndOfText);
        out.insert(out.end(), static_cast<std::size_t>(plan.padding), ' ');
    }
}

// The viewer reads an article's first 35,000 bytes into its buffer and draws
// every page from there: reports the line whose bytes cross that size.
bool FitsReadBuffer(const ArticleSource& source, const std::vector<PagePlan>& plans,
                    const ArticleEntry& entry, Diagnostics& diagnostics) {
    std::uint64_t total = 0;
    for (std::size_t p = 0; p < source.pages.size(); ++p) {
        for (const auto& line : source.pages[p].lines) {
            total += line.bytes.size() + 2;
            if (total > data::ReadBufferSize) {
                diagnostics.Error(Cat(source.fileName, ':', line.sourceLine, ": article ",
                                      entry.number, " page ", p + 1, ": the text reaches ", total,
                                      " bytes with this line, past the ", data::ReadBufferSize,
                                      " the viewer reads of an article"));
                return false;
            }
        }
        total += plans[p].endsWithFF ? 1U : 0U;
    }
    if (total > data::ReadBufferSize) {
        diagnostics.Error(Cat(source.fileName, ": article ", entry.number,
                              ": the text's end code lies past the ", data::ReadBufferSize,
                              " bytes the viewer reads of an article"));
        return false;
    }
    return true;
}

}  // namespace

double PaddingPercent(const PageReport& page) {
    if (page.Length() == 0) {
        return 0.0;
    }
    return std::round(1000.0 * page.padding / page.Length()) / 10.0;
}

bool LayoutArticle(const ArticleSource& source, const ArticleEntry& entry, bool warnPadding,
                   ArticleLayout& out, Diagnostics& diagnostics) {
    out = ArticleLayout{};
    const int pageCount = static_cast<int>(source.pages.size());
    if (entry.pages && pageCount != *entry.pages) {
        diagnostics.Error(Cat("article ", entry.number, ": ", pageCount,
                              pageCount == 1 ? " page" : " pages",
                              " in the source, the manifest says ", *entry.pages));
        return false;
    }
    std::vector<PagePlan> plans(source.pages.size());
    bool ok = true;
    for (std::size_t p = 0; p < source.pages.size(); ++p) {
        const auto& page = source.pages[p];
        auto& plan = plans[p];
        if (page.lines.size() > static_cast<std::size_t>(PageLines)) {
            ok = false;  // reported by the parser
        }
        plan.endsWithFF =
            page.lines.size() < static_cast<std::size_t>(PageLines) || p + 1 == source.pages.size();
        for (const auto& line : page.lines) {
            plan.text += line.bytes.size() + 2;
            plan.room += static_cast<std::uint64_t>(std::max(0, LineWidth - line.width));
        }
        if (plan.endsWithFF) {
            plan.text += 1;
            plan.room = Unlimited;
        }
        if (p < entry.pageLengths.size()) {
            plan.fixed = true;
            const std::uint64_t length = entry.pageLengths[p];
            if (plan.text > length) {
                diagnostics.Error(Cat("article ", entry.number, " page ", p + 1, ": ", plan.text,
                                      " bytes of text, ", plan.text - length,
                                      " over its fixed length of ", length));
                ok = false;
                continue;
            }
            plan.padding = length - plan.text;
            if (plan.padding > plan.room) {
                diagnostics.Error(Cat("article ", entry.number, " page ", p + 1, ": ", plan.text,
                                      " bytes of text in 35 full lines leave room for ", plan.room,
                                      " spaces, but its fixed length of ", length, " needs ",
                                      plan.padding, " (add text, or end the page a line earlier)"));
                ok = false;
            }
        }
    }
    if (!ok || !FitsReadBuffer(source, plans, entry, diagnostics)) {
        return false;
    }
    std::uint64_t used = 0;
    std::vector<PagePlan*> shared;
    for (auto& plan : plans) {
        used += plan.fixed ? plan.text + plan.padding : plan.text;
        if (!plan.fixed) {
            shared.push_back(&plan);
        }
    }
    // Without a stored length in the manifest, the article takes what its
    // text needs, with no padding.
    const std::uint64_t stored = entry.stored.value_or(used);
    if (used > stored) {
        std::uint64_t running = 0;
        std::size_t where = 0;
        for (std::size_t p = 0; p < plans.size(); ++p) {
            running += plans[p].text + plans[p].padding;
            if (running > stored) {
                where = p;
                break;
            }
        }
        diagnostics.Error(Cat("article ", entry.number, " page ", where + 1, ": the text runs ",
                              used - stored, " bytes past the article's stored length of ",
                              stored));
        return false;
    }
    if (!SharePadding(shared, stored - used)) {
        diagnostics.Error(Cat("article ", entry.number, ": no page can take the remaining ",
                              stored - used, " bytes of padding"));
        return false;
    }
    for (std::size_t p = 0; p < plans.size(); ++p) {
        EmitPage(source.pages[p], plans[p], out.bytes);
        PageReport report;
        report.text = static_cast<std::uint32_t>(plans[p].text);
        report.padding = static_cast<std::uint32_t>(plans[p].padding);
        report.fixed = plans[p].fixed;
        out.pages.push_back(report);
        if (warnPadding && PaddingPercent(report) > PaddingWarningPercent) {
            diagnostics.Warning(Cat("article ", entry.number, " page ", p + 1, ": ", report.padding,
                                    " of ", report.Length(), " bytes are padding (",
                                    PaddingPercent(report), "%), over ", PaddingWarningPercent,
                                    "%"));
        }
    }
    if (out.bytes.size() != stored) {
        diagnostics.Error(Cat("article ", entry.number, ": laid out ", out.bytes.size(),
                              " bytes instead of ", stored));
        return false;
    }
    return true;
}

}  // namespace zx::pack
