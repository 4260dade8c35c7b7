#include "HtmlEdition.h"

#include <cstdio>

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

std::string CssColour(const png::Rgb& rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
    return text;
}

std::string Stylesheet(const png::Palette& palette) {
    const auto colour = [&](Colour c) { return CssColour(palette[PaletteIndexOf(c)]); };
    std::string css =
        "/* The reader's text window: its colours on black, in the screen font's\n"
        "   fixed-width columns. */\n"
        "html { background: #000; }\n"
        "body { color: " +
        colour(Colour::Normal) +
        "; background: #000; font-family: \"DejaVu Sans Mono\", \"Liberation Mono\", monospace;\n"
        "       max-width: 42em; margin: 1em auto; padding: 0 1em; line-height: 1.3; }\n"
        "h1, h2, h3, h4 { color: " +
        colour(Colour::Teal) +
        "; font-size: 1em; margin: 1.2em 0 0.4em; }\n"
        "h1 { font-size: 1.4em; }\n"
        "a { color: " +
        colour(Colour::Cyan) +
        "; }\n"
        "a:focus, a:hover { color: " +
        colour(Colour::White) +
        "; }\n"
        "img { display: block; max-width: 100%; height: auto; image-rendering: pixelated; }\n"
        "pre { font: inherit; white-space: pre-wrap; overflow-wrap: anywhere; margin: 0; }\n"
        "ul { list-style: none; padding: 0; margin: 0; }\n"
        "li { margin: 0.15em 0; }\n"
        ".page { border-top: 1px solid " +
        colour(Colour::Tag) +
        "; padding-top: 0.5em; margin-top: 1em; }\n"
        ".page h2 { font-weight: normal; margin-top: 0; }\n"
        "nav.turn ul { display: flex; flex-wrap: wrap; gap: 1.5em; margin: 1.5em 0; }\n";
    for (int c = 0; c < ColourCount; ++c) {
        css += std::string(".") + ColourName(static_cast<Colour>(c)) +
               " { color: " + colour(static_cast<Colour>(c)) + "; }\n";
    }
    // Those who ask their system for more contrast get the body text in
    // white: the reader's dim blue on black is hard to read.
    css += "@media (prefers-contrast: more) { body, .normal { color: #fff; } }\n";
    return css;
}

std::string Head(const std::string& title) {
    return "<!DOCTYPE html>\n"
           "<html lang=\"hu\">\n"
           "<head>\n"
           "<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" +
           title +
           "</title>\n"
           "<link rel=\"stylesheet\" href=\"" +
           StylesheetName +
           "\">\n"
           "</head>\n"
           "<body>\n";
}

constexpr const char Tail[] = "</body>\n</html>\n";

std::string Lines(const TextPage& page) {
    std::string out;
    for (const auto& line : page) {
        for (const auto& run : line.runs) {
            out += std::string("<span class=\"") + ColourName(run.colour) + "\">" +
                   Escaped(run.text) + "</span>";
        }
        out += '\n';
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
               std::to_string(article.pages.size()) + ". oldal</h2>\n<pre>" +
               Lines(article.pages[p]) + "</pre>\n</section>\n";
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
    files.emplace_back(StylesheetName, Stylesheet(edition.palette));
    if (!edition.contents.empty()) {
        files.emplace_back("index.html", ContentsPage(edition));
    }
    for (std::size_t i = 0; i < edition.articles.size(); ++i) {
        files.emplace_back(ArticlePageName(edition.articles[i].number), ArticlePage(edition, i));
    }
    return files;
}

}  // namespace zx::edition
