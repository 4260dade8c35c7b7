#include "HtmlEdition.h"

#include <cstdio>

#include "Reflow.h"

namespace zx::edition {
namespace {

constexpr const char IssueName[] = "ZANDREX #1";

std::string Escaped(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        switch (c) {
            case U'&':
                out += "&amp;";
                break;
            case U'<':
                out += "&lt;";
                break;
            case U'>':
                out += "&gt;";
                break;
            case U'"':
                out += "&quot;";
                break;
            default:
                out += Utf8(std::u32string(1, c));
        }
    }
    return out;
}

std::string Head(const std::string& title) {
    return std::string(
               "<!DOCTYPE html>\n"
               "<html lang=\"hu\">\n"
               "<head>\n"
               "<meta charset=\"utf-8\">\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
               "<title>") +
           title + "</title>\n<link rel=\"stylesheet\" href=\"" + StylesheetName +
           "\">\n<link rel=\"stylesheet\" href=\"" + ReadableColours.name + "\" title=\"" +
           ReadableColours.title + "\">\n<link rel=\"alternate stylesheet\" href=\"" +
           OriginalColours.name + "\" title=\"" + OriginalColours.title + "\">\n<script src=\"" +
           ScriptName +
           "\"></script>\n</head>\n<body>\n"
           // Shown by the script, which alone can switch the sheets.
           "<header><button type=\"button\" id=\"" +
           ColourSwitchId + "\" aria-pressed=\"false\" hidden>" + OriginalColours.title +
           "</button></header>\n";
}

constexpr const char Tail[] = "</body>\n</html>\n";

std::string Runs(const TextLine& line) {
    std::string out;
    for (const auto& run : line.runs) {
        if (run.text.find_first_not_of(U' ') == std::u32string::npos) {
            out += Escaped(run.text);  // spaces show no colour
            continue;
        }
        out += std::string("<span class=\"") + ColourName(run.colour) + "\">" + Escaped(run.text) +
               "</span>";
    }
    return out;
}

// A page's text: a paragraph for each line as it reads (a paragraph of the
// article joined, or a line broken on purpose), a preformatted block for
// each table or listing. The empty screen lines before a line are space
// above it; a line's wrapped part starts where its words do.
std::string PageText(const TextPage& page) {
    std::string out;
    bool inListing = false;
    for (const ReadingLine& line : ReflowPage(page)) {
        const bool continuesListing = inListing && line.fixed && line.blankLinesBefore == 0;
        if (inListing && !continuesListing) {
            out += "</pre>\n";
            inListing = false;
        }
        std::string style;
        if (line.blankLinesBefore > 0) {
            style += "margin-top:" + std::to_string(line.blankLinesBefore) + "lh;";
        }
        if (!line.fixed && line.hangingIndent > 0) {
            const std::string indent = std::to_string(line.hangingIndent);
            style += "padding-left:" + indent + "ch;text-indent:-" + indent + "ch;";
        }
        const std::string attribute = style.empty() ? "" : " style=\"" + style + "\"";
        if (continuesListing) {
            out += "\n" + Runs(line.line);
        } else if (line.fixed) {
            // Focusable, so that a keyboard can scroll it where it is wider
            // than the window.
            out += "<pre tabindex=\"0\"" + attribute + ">" + Runs(line.line);
            inListing = true;
        } else {
            out += "<p" + attribute + ">" + Runs(line.line) + "</p>\n";
        }
    }
    if (inListing) {
        out += "</pre>\n";
    }
    return out;
}

std::string TitleWithTag(int article) {
    std::string text = Escaped(ArticleTitle(article));
    const std::u32string tag = ArticleTag(article);
    if (!tag.empty()) {
        text += " <span class=\"tag\">" + Escaped(tag) + "</span>";
    }
    return text;
}

std::string ArticlePage(const Edition& edition, std::size_t index) {
    const Article& article = edition.articles[index];
    const bool withContents = !edition.contents.empty();
    const std::string number = std::to_string(article.number);
    std::string title = Escaped(ArticleTitle(article.number));
    std::string out = Head(number + ". " + (title.empty() ? "cikk" : title) + " – " + IssueName);
    out += "<main>\n<h1>" + number + ". " + TitleWithTag(article.number) + "</h1>\n";
    for (std::size_t p = 0; p < article.pages.size(); ++p) {
        const std::string id = "oldal-" + std::to_string(p + 1);
        out += "<section class=\"page\" id=\"" + id + "\" aria-labelledby=\"" + id +
               "-cim\">\n<h2 id=\"" + id + "-cim\">" + std::to_string(p + 1) + "/" +
               std::to_string(article.pages.size()) + ". oldal</h2>\n" +
               PageText(article.pages[p]) + "</section>\n";
    }
    out += "</main>\n";
    if (withContents) {
        out += "<nav class=\"turn\" aria-label=\"Lapozás\">\n<ul>\n";
        if (index > 0) {
            const int before = edition.articles[index - 1].number;
            out += "<li><a rel=\"prev\" href=\"" + ArticlePageName(before) +
                   "\">Előző: " + Escaped(ArticleTitle(before)) + "</a></li>\n";
        }
        out += "<li><a href=\"index.html\">Tartalom</a></li>\n";
        if (index + 1 < edition.articles.size()) {
            const int after = edition.articles[index + 1].number;
            out += "<li><a rel=\"next\" href=\"" + ArticlePageName(after) +
                   "\">Következő: " + Escaped(ArticleTitle(after)) + "</a></li>\n";
        }
        out += "</ul>\n</nav>\n";
    }
    return out + Tail;
}

std::string ContentsPage(const Edition& edition) {
    std::string out = Head(std::string(IssueName) + " – tartalom");
    out += "<main>\n<h1>" + std::string(IssueName) + "</h1>\n";
    if (edition.title) {
        out += "<img src=\"" + std::string(TitlePictureName) + "\" width=\"" +
               std::to_string(edition.title->width) + "\" height=\"" +
               std::to_string(edition.title->height) + "\" alt=\"A ZANDREX #1 címképe\">\n";
    }
    out += "<nav aria-labelledby=\"tartalom\">\n<h2 id=\"tartalom\">Tartalom</h2>\n";
    for (std::size_t p = 0; p < edition.contents.size(); ++p) {
        out += "<section class=\"page\" aria-label=\"Tartalom, " + std::to_string(p + 1) + "/" +
               std::to_string(edition.contents.size()) + ". oldal\">\n";
        bool inList = false;
        const auto closeList = [&] {
            if (inList) {
                out += "</ul>\n";
                inList = false;
            }
        };
        for (const auto& entry : edition.contents[p]) {
            const std::string colour = ColourName(entry.colour);
            switch (entry.kind) {
                case ContentsKind::Heading:
                    closeList();
                    out += "<h3 class=\"" + colour + "\">" + Escaped(entry.name) + "</h3>\n";
                    break;
                case ContentsKind::Subheading:
                    closeList();
                    out += "<h4 class=\"" + colour + "\">" + Escaped(entry.name) + "</h4>\n";
                    break;
                case ContentsKind::Entry:
                    if (!inList) {
                        out += "<ul>\n";
                        inList = true;
                    }
                    out += "<li class=\"" + colour + "\"><a href=\"" +
                           ArticlePageName(entry.article) + "\">" + Escaped(entry.name) + "</a>" +
                           (entry.tag.empty() ? std::string()
                                              : std::string(" ") + Escaped(entry.tag)) +
                           "</li>\n";
                    break;
                case ContentsKind::Empty:
                    break;
            }
        }
        closeList();
        out += "</section>\n";
    }
    return out + "</nav>\n</main>\n" + Tail;
}

}  // namespace

std::string ArticlePageName(int article) {
    char name[24];
    std::snprintf(name, sizeof name, "cikk-%02d.html", article);
    return name;
}

std::vector<std::pair<std::string, std::string>> HtmlEdition(const Edition& edition) {
    std::vector<std::pair<std::string, std::string>> files;
    files.emplace_back(StylesheetName, LayoutStylesheet());
    for (const ColourSheet& sheet : {ReadableColours, OriginalColours}) {
        files.emplace_back(sheet.name, ColourStylesheet(edition.palette, sheet));
    }
    files.emplace_back(ScriptName, ColourSwitchScript());
    if (!edition.contents.empty()) {
        files.emplace_back("index.html", ContentsPage(edition));
    }
    for (std::size_t i = 0; i < edition.articles.size(); ++i) {
        files.emplace_back(ArticlePageName(edition.articles[i].number), ArticlePage(edition, i));
    }
    return files;
}

}  // namespace zx::edition
