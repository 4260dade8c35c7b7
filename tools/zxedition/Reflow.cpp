#include "Reflow.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace zx::edition {
namespace {

constexpr std::size_t ScreenColumns = 64;

// What the joining rules look at in one screen line.
struct LineShape {
    std::u32string text;
    bool blank = true;
    std::size_t indent = 0;            // leading spaces
    std::size_t textColumn = 0;        // where its words start after the indent and a list mark
    bool listMark = false;             // "* ", "- ", "1. ", "a) " and the like after the indent
    std::set<std::size_t> gaps;        // columns where words resume after two spaces or more
    bool boxDrawing = false;           // box or block characters: a table or a bar chart
    std::optional<Colour> onlyColour;  // the colour of all its characters, if there is one
    Colour first = Colour::Normal;     // the colours of its first and last character
    Colour last = Colour::Normal;
    std::size_t firstWord = 0;  // the length of its first word
};

// The length of a list mark at `at`: "*", "-", "+" or "»", one or two
// digits and "." or ")", or a small letter and ")", each before a space.
std::size_t ListMarkLength(const std::u32string& text, std::size_t at) {
    const auto spaceAt = [&](std::size_t i) { return i < text.size() && text[i] == U' '; };
    const auto digitAt = [&](std::size_t i) {
        return i < text.size() && text[i] >= U'0' && text[i] <= U'9';
    };
    const char32_t c = text[at];
    if (c == U'*' || c == U'-' || c == U'+' || c == U'»') {
        return spaceAt(at + 1) ? 1 : 0;
    }
    std::size_t end = at;
    if (c >= U'a' && c <= U'z') {
        end = at + 1;
    } else {
        while (end - at < 2 && digitAt(end)) {
            ++end;
        }
    }
    const bool closed =
        end > at && end < text.size() && (text[end] == U')' || (text[end] == U'.' && digitAt(at)));
    return closed && spaceAt(end + 1) ? end + 1 - at : 0;
}

LineShape ShapeOf(const TextLine& line) {
    LineShape shape;
    shape.text = line.Plain();
    const auto start = shape.text.find_first_not_of(U' ');
    if (start == std::u32string::npos) {
        return shape;
    }
    shape.blank = false;
    shape.indent = start;
    const std::size_t mark = ListMarkLength(shape.text, start);
    shape.listMark = mark > 0;
    shape.textColumn = start + mark;
    while (mark > 0 && shape.textColumn < shape.text.size() &&
           shape.text[shape.textColumn] == U' ') {
        ++shape.textColumn;
    }
    for (std::size_t i = start; i < shape.text.size(); ++i) {
        const char32_t c = shape.text[i];
        shape.boxDrawing = shape.boxDrawing || (c >= U'\u2500' && c <= U'\u259F');
        if (c == U' ' && i + 1 < shape.text.size() && shape.text[i - 1] == U' ' &&
            shape.text[i + 1] != U' ') {
            shape.gaps.insert(i + 1);
        }
    }
    shape.firstWord = shape.text.find(U' ', start);
    shape.firstWord =
        (shape.firstWord == std::u32string::npos ? shape.text.size() : shape.firstWord) - start;
    bool firstSeen = false;
    bool single = true;
    for (const auto& run : line.runs) {
        if (run.text.find_first_not_of(U' ') == std::u32string::npos) {
            continue;
        }
        if (!firstSeen) {
            shape.first = run.colour;
            firstSeen = true;
        } else if (run.colour != shape.last) {
            single = false;
        }
        shape.last = run.colour;
    }
    if (single) {
        shape.onlyColour = shape.first;
    }
    return shape;
}

// Whether the writer's line break between two lines only wrapped a
// paragraph: the next line's first word would not have fitted on the line.
bool Wrapped(const LineShape& line, const LineShape& next) {
    return line.text.size() + 1 + next.firstWord > ScreenColumns;
}

bool SharesColumn(const LineShape& line, const LineShape& neighbour) {
    for (const std::size_t column : line.gaps) {
        if (neighbour.gaps.count(column) || (neighbour.indent > 0 && column == neighbour.indent)) {
            return true;
        }
    }
    return line.indent > 0 && neighbour.gaps.count(line.indent) > 0;
}

// Whether an indented line without gaps is a definition's further line:
// the lines of its indent above it lead to one whose words after a gap
// start at that indent ("e-mail    Levél, amely..." over "          Ausztráliába").
bool Continuation(const std::vector<LineShape>& shapes, std::size_t i) {
    const std::size_t indent = shapes[i].indent;
    if (shapes[i].blank || indent == 0 || !shapes[i].gaps.empty()) {
        return false;
    }
    while (i > 0 && !shapes[i - 1].blank && shapes[i - 1].indent == indent &&
           shapes[i - 1].gaps.empty()) {
        --i;
    }
    return i > 0 && !shapes[i - 1].blank && shapes[i - 1].gaps.count(indent) > 0;
}

// Tables and aligned columns: box characters, or three lines or more in a
// row, each with words lined up under the words of the next after a gap or
// a definition's further line; then, line by line, the lines of a table
// line's indent next to it that do not wrap into the next.
std::vector<bool> TableLines(const std::vector<LineShape>& shapes) {
    const std::size_t count = shapes.size();
    std::vector<bool> table(count, false);
    const auto aligned = [&](std::size_t i) {  // line i and line i + 1
        return i + 1 < count && !shapes[i].blank && !shapes[i + 1].blank &&
               (SharesColumn(shapes[i], shapes[i + 1]) || SharesColumn(shapes[i + 1], shapes[i]) ||
                Continuation(shapes, i + 1));
    };
    for (std::size_t begin = 0; begin < count;) {
        std::size_t end = begin;
        while (aligned(end)) {
            ++end;
        }
        for (std::size_t i = begin; i <= end && i < count; ++i) {
            table[i] = shapes[i].boxDrawing || end - begin >= 2;
        }
        begin = end + 1;
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t indent = shapes[i].indent;
            const bool last = i + 1 == count || shapes[i + 1].blank;
            if (table[i] || shapes[i].blank || indent == 0 ||
                (!last && Wrapped(shapes[i], shapes[i + 1]))) {
                continue;
            }
            const auto tableAtIndent = [&](std::size_t j) {
                return !shapes[j].blank && table[j] && shapes[j].indent == indent;
            };
            if ((i > 0 && tableAtIndent(i - 1)) || (!last && tableAtIndent(i + 1))) {
                table[i] = grew = true;
            }
        }
    }
    return table;
}

// Listings: two or more lines together all in one colour other than the
// body text's, which the writer broke somewhere before the line was full
// (a paragraph set in a colour of its own wraps at every line).
std::vector<bool> ListingLines(const std::vector<LineShape>& shapes) {
    std::vector<bool> listing(shapes.size(), false);
    const auto colourOf = [&](std::size_t i) {
        return shapes[i].blank ? std::nullopt : shapes[i].onlyColour;
    };
    for (std::size_t begin = 0; begin < shapes.size();) {
        const auto colour = colourOf(begin);
        std::size_t end = begin + 1;
        while (colour && *colour != Colour::Normal && end < shapes.size() &&
               colourOf(end) == colour) {
            ++end;
        }
        bool broken = false;
        for (std::size_t i = begin; i + 1 < end; ++i) {
            broken = broken || !Wrapped(shapes[i], shapes[i + 1]);
        }
        if (end - begin >= 2 && broken) {
            std::fill(listing.begin() + static_cast<std::ptrdiff_t>(begin),
                      listing.begin() + static_cast<std::ptrdiff_t>(end), true);
        }
        begin = end;
    }
    return listing;
}

// A line continues on the next unless the next is indented other than as
// the line's words are, starts a list item, a new colour, or has a gap; a
// line with a gap continues only when that gap follows a label at its start
// ("Péntek 17:30  Megérkezünk...").
bool Continues(const LineShape& line, const LineShape& next) {
    const bool labelled =
        line.gaps.empty() || (line.gaps.size() == 1 && *line.gaps.begin() <= ScreenColumns / 3);
    return labelled && !next.blank && next.gaps.empty() && !next.listMark &&
           line.last == next.first && (next.indent == 0 || next.indent == line.textColumn) &&
           Wrapped(line, next);
}

void AppendRuns(TextLine& to, const TextLine& from, std::size_t skip) {
    for (const auto& run : from.runs) {
        std::u32string text = run.text.substr(std::min(skip, run.text.size()));
        skip -= std::min(skip, run.text.size());
        if (text.empty()) {
            continue;
        }
        if (!to.runs.empty() && to.runs.back().colour == run.colour) {
            to.runs.back().text += text;
        } else {
            to.runs.push_back({run.colour, std::move(text)});
        }
    }
}

}  // namespace

std::vector<ReadingLine> ReflowPage(const TextPage& page) {
    std::vector<LineShape> shapes;
    for (const auto& line : page) {
        shapes.push_back(ShapeOf(line));
    }
    const std::vector<bool> table = TableLines(shapes);
    const std::vector<bool> listing = ListingLines(shapes);
    const auto fixed = [&](std::size_t i) { return table[i] || listing[i]; };

    std::vector<ReadingLine> lines;
    int blanks = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (shapes[i].blank) {
            ++blanks;
            continue;
        }
        ReadingLine reading;
        reading.blankLinesBefore = blanks;
        reading.fixed = fixed(i);
        reading.hangingIndent = reading.fixed ? 0 : static_cast<int>(shapes[i].textColumn);
        reading.line = page[i];
        blanks = 0;
        bool joined = false;
        while (!fixed(i) && i + 1 < page.size() && !fixed(i + 1) &&
               Continues(shapes[i], shapes[i + 1])) {
            ++i;
            if (!joined) {
                reading.hangingIndent = static_cast<int>(shapes[i].indent);
                joined = true;
            }
            reading.line.runs.back().text += U' ';
            AppendRuns(reading.line, page[i], shapes[i].indent);
        }
        lines.push_back(std::move(reading));
    }
    return lines;
}

}  // namespace zx::edition
