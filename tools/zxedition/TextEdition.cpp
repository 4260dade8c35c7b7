/*
 * Builds the plain-text edition as one string: the contents pages, when there are any, then each
 * article as a heading and its pages, with a marker line ahead of every page. Text stays UTF-32
 * until it is appended, and Utf8 converts it there.
 */
#include "TextEdition.h"

namespace zx::edition {
namespace {

void AppendPage(std::string& out, const TextPage& page) {
    for (const auto& line : page) {
        out += Utf8(line.Plain());
        out += '\n';
    }
}

std::string ArticleHeading(int number) {
    std::u32string title = ArticleTitle(number);
    const std::u32string tag = ArticleTag(number);
    if (!tag.empty()) {
        title += U" " + tag;
    }
    // An article with neither title nor tag loses the colon as well: number 7 gives "==== 7. cikk
    // ====".
    return "==== " + std::to_string(number) + ". cikk" + (title.empty() ? "" : ": " + Utf8(title)) +
           " ====\n";
}

}  // namespace

std::string PageMarker(const std::string& what, std::size_t page, std::size_t pages) {
    return "---- " + what + std::to_string(page) + "/" + std::to_string(pages) + ". oldal ----\n";
}

std::string TextEdition(const Edition& edition) {
    std::string out;
    if (!edition.contents.empty()) {
        out += "ZANDREX #1\n\n==== Tartalom ====\n";
        for (std::size_t p = 0; p < edition.contents.size(); ++p) {
            out += PageMarker("tartalom, ", p + 1, edition.contents.size());
            for (const auto& entry : edition.contents[p]) {
                out += Utf8(entry.line) + '\n';
            }
        }
    }
    for (const auto& article : edition.articles) {
        // The blank line goes between parts, so an edition without contents pages starts directly
        // with its first heading.
        if (!out.empty()) {
            out += '\n';
        }
        out += ArticleHeading(article.number);
        for (std::size_t p = 0; p < article.pages.size(); ++p) {
            out += PageMarker(std::to_string(article.number) + ". cikk, ", p + 1,
                              article.pages.size());
            AppendPage(out, article.pages[p]);
        }
    }
    return out;
}

}  // namespace zx::edition
