// The counts and rules the reader relies on, each broken by a small source:
// the packer refuses it with an error that points where the fault is. Each
// rule is also met at its boundary without that error.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ArticleLayout.h"
#include "ArticleText.h"
#include "ContentsLayout.h"
#include "ExeWriter.h"
#include "Manifest.h"
#include "PictureRules.h"

namespace zx::pack {
namespace {

// Lines 3 and 4 are the ones the cases change.
constexpr const char* SmallManifest =
    "scramble-key 0x5A\n"
    "data-area-base 2048\n"
    "contents-page 1 lines 3 entries 2\n"
    "article 1 pages 2 stored 900 save 900\n";

// Only the first match changes. A pattern that is absent records a failure and hands the text back
// unaltered, so a case that no longer fits the manifest shows up as a bad pattern and not just as
// a missing error.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A count of zero gives an empty string, which Contents relies on for pages without entries or
// without spacers.
std::string Repeat(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

// The small manifest with `count` one-page articles instead of its one.
std::string ManifestWithArticles(int count) {
    std::string text = Replace(SmallManifest, "article 1 pages 2 stored 900 save 900\n", "");
    for (int n = 1; n <= count; ++n) {
        text += "article " + std::to_string(n) + " pages 1 stored 100 save 100\n";
    }
    return text;
}

// The parsed manifest is dropped, since the cases judge the messages alone. The file name passed
// here is the one the expected messages start with.
Diagnostics Manifested(const std::string& text) {
    Diagnostics d;
    ParseManifest(text, "manifest.txt", d);
    return d;
}

// Edits the small manifest in one place and keeps its four lines, so the expected line and column
// can be counted from the constant above.
Diagnostics Manifested(const std::string& from, const std::string& to) {
    return Manifested(Replace(SmallManifest, from, to));
}

// An article source of `pages` pages, each `lines` lines of `width` x's.
std::string ArticlePages(int pages, int lines, std::size_t width = 1) {
    std::string text;
    for (int p = 0; p < pages; ++p) {
        text += (p > 0 ? "@page\n" : "") + Repeat(lines, std::string(width, 'x') + "\n");
    }
    return text;
}

// Runs the parser alone, without a layout, so only rules that can be seen in the source itself are
// met here. The name 07.txt and the number 7 come back in the expected messages.
Diagnostics Article(const std::string& text) {
    Diagnostics d;
    ArticleSource source;
    ParseArticle(text, "07.txt", 7, source, d);
    return d;
}

// Parses and lays out an article of `pages` pages into `stored` bytes, or
// into what its text takes.
Diagnostics LaidOutArticle(const std::string& text, int pages,
                           std::optional<std::uint32_t> stored) {
    Diagnostics d;
    ArticleSource source;
    // A source that fails to parse ends here, so its errors are returned without any from the
    // layout.
    if (!ParseArticle(text, "07.txt", 7, source, d)) {
        return d;
    }
    ArticleEntry entry;
    entry.number = 7;
    entry.pages = pages;
    // Stored and save get the same value. With nullopt both stay open, and the length then has to
    // come from the text.
    entry.stored = stored;
    entry.save = stored;
    ArticleLayout layout;
    LayoutArticle(source, entry, false, layout, d);
    return d;
}

// 15 full pages, then 5 full lines and one of `last` characters: with the
// line ends and the FFh, 34,983 + `last` bytes.
std::string TextOfLastLine(std::size_t last) {
    return ArticlePages(15, 35, 64) + "@page\n" + Repeat(5, std::string(64, 'x') + "\n") +
           std::string(last, 'y') + "\n";
}

// Contents pages of `entries` entries each, then `spacers` spacers.
Diagnostics Contents(int pages, int entries, int spacers) {
    std::string text;
    Manifest manifest;
    for (int p = 1; p <= pages; ++p) {
        text += "@page\n" + Repeat(entries, "entry A [B]\n") + Repeat(spacers, "spacer\n");
        ContentsPageEntry page;
        page.number = p;
        // The manifest entry repeats the counts of the source, so the two cannot disagree and the
        // limit is the only thing broken. Filling the structure directly also lets it hold 35
        // lines or no entries, which the manifest parser would refuse.
        page.lines = entries + spacers;
        page.entries = entries;
        manifest.contentsPages.push_back(page);
    }
    Diagnostics d;
    ContentsSource source;
    if (!ParseContents(text, "contents.txt", source, d)) {
        return d;
    }
    ContentsTables tables;
    LayoutContents(source, manifest, "contents.txt", tables, d);
    return d;
}

const PictureSlot& MainSlot() {
    // The slots are static because a reference to one of them is returned; in a plain local they
    // would be gone by the time the caller used it.
    static const auto slots = PictureSlots(DataAreaPlan{});
    return slots[1];
}

// Starts from the blank picture for the slot, lets the case change it, and checks the result. An
// empty spoil function therefore checks the blank picture itself, which serves as the boundary for
// several rules.
Diagnostics MainPicture(const std::function<void(png::IndexedImage&)>& spoil) {
    auto image = BlankPicture(MainSlot());
    spoil(image);
    Diagnostics d;
    CheckPicture(MainSlot(), image, "main.png", d);
    return d;
}

// The executable part of a DOS program of `imageBytes` below `dataAreaBase`.
Diagnostics Linked(std::size_t imageBytes, std::uint16_t dataAreaBase) {
    // Only the size of the image matters to the cases, so it is filled with zeros. A 32-byte
    // header goes in front of it: below a base of 1024 there is room for 1024 - 32 = 992 bytes,
    // and 993 is the first size refused.
    DosProgram program;
    program.image.assign(imageBytes, 0);
    program.stackTop = 0xFFF0;
    std::vector<std::uint8_t> bytes;
    std::string why;
    Diagnostics d;
    if (!ExecutablePart(program, dataAreaBase, bytes, why)) {
        // ExecutablePart gives its reason as plain text. It becomes an error here, with the file
        // name put in front, so that this case can be searched like the others.
        d.Error(Cat("zandrex-dos.elf: ", why));
    }
    return d;
}

void Set(png::IndexedImage& image, int x, int y, std::uint8_t value) {
    // Pixels are one byte each, stored row by row from the top, so x and y must lie within the
    // picture.
    image.pixels[static_cast<std::size_t>(y * image.width + x)] = value;
}

// Looks for the part anywhere in an error and ignores warnings. An expected message may therefore
// stop before the end of the real one.
bool HasMessage(const Diagnostics& d, const std::string& part) {
    return std::any_of(d.Errors().begin(), d.Errors().end(),
                       [&](const std::string& m) { return m.find(part) != std::string::npos; });
}

// Used for failure output. It gives a placeholder when there are no errors, because front() must
// not be called on an empty list.
std::string FirstError(const Diagnostics& d) {
    return d.Errors().empty() ? "(nothing)" : d.Errors().front();
}

// One limit seen from both sides. The two functions build their sources when the loop calls them,
// and the shared text ties them together: it has to occur in the broken side's message and be
// absent from the boundary side's errors.
struct LimitCase {
    const char* rule;
    std::function<Diagnostics()> broken;  // gives the error...
    std::string message;                  // ...that starts with where it points
    std::function<Diagnostics()> inside;  // at the boundary: no such error
    std::string shared;                   // the part of the message both would share
};

TEST(ReaderLimits, EachBrokenLimitIsAnErrorAtItsPlaceAndItsBoundaryIsKept) {
    // Manifest positions are line and column, both counted from 1, and point at the value and not
    // at its keyword: in "article 1 pages 2 stored 900" the 2 is at column 17 and the 900 at
    // column 26. Most pairs differ by one step across the limit, such as 35000 and 35001.
    const LimitCase cases[] = {
        {"27 pages an article, in the manifest",
         [] { return Manifested("pages 2 stored 900", "pages 28 stored 900"); },
         "manifest.txt:4:17: article 1: 28 pages; an article has 1 to 27 (its record's 26 page "
         "lengths place the pages after the first)",
         [] { return Manifested("pages 2 stored 900", "pages 27 stored 900"); }, "pages; an"},
        {"27 pages an article, in its source", [] { return Article(ArticlePages(28, 1)); },
         "07.txt:54: article 7: page 28 starts here; an article has at most 27 pages",
         [] { return Article(ArticlePages(27, 1)); }, "starts here"},
        {"an article within the read buffer: its stored length",
         [] { return Manifested("stored 900", "stored 35001"); },
         "manifest.txt:4:26: article 1: stored length 35001 must be 1 to 35000",
         [] { return Manifested("stored 900", "stored 35000"); }, "stored length"},
        {"an article within the read buffer: what a save writes",
         [] { return Manifested("save 900", "save 35001"); },
         "manifest.txt:4:35: article 1: save length 35001 is more than the 35000-byte read "
         "buffer holds",
         [] { return Manifested("save 900", "save 35000"); }, "read buffer holds"},
        // 16 full pages of 66-byte lines: line 531 (page 16, line 6) crosses 35,000 bytes.
        {"an article within the read buffer: its text",
         [] { return LaidOutArticle(ArticlePages(16, 35, 64), 16, 35000); },
         "07.txt:546: article 7 page 16: the text reaches 35046 bytes with this line, past the "
         "35000 the viewer reads of an article",
         [] { return LaidOutArticle(ArticlePages(15, 35, 64), 15, 35000); }, "the viewer reads"},
        {"an article within the read buffer: its text's end, its length left open",
         [] { return LaidOutArticle(TextOfLastLine(18), 16, std::nullopt); },
         "07.txt: article 7: the text's end code lies past the 35000 bytes the viewer reads",
         [] { return LaidOutArticle(TextOfLastLine(17), 16, std::nullopt); }, "the viewer reads"},
        {"34 lines a contents page, in the manifest",
         [] { return Manifested("lines 3 entries", "lines 35 entries"); },
         "manifest.txt:3:23: contents page 1: 35 lines; the text window holds 34 contents lines",
         [] { return Manifested("lines 3 entries", "lines 34 entries"); }, "the text window"},
        {"34 lines a contents page, in its source", [] { return Contents(1, 1, 34); },
         "contents.txt:36: contents page 1 has 35 lines; line 35 would run past the text window, "
         "which holds 34",
         [] { return Contents(1, 1, 33); }, "the text window"},
        {"an entry on every contents page, in the manifest",
         [] { return Manifested("entries 2", "entries 0"); },
         "manifest.txt:3:33: contents page 1: no entries; every page needs one, which the "
         "browser selects when it shows the page",
         [] { return Manifested("entries 2", "entries 1"); }, "no entries"},
        {"an entry on every contents page, in its source", [] { return Contents(1, 0, 2); },
         "contents.txt:2: contents page 1 has no entry; every page needs one",
         [] { return Contents(1, 1, 2); }, "no entry"},
        {"35 lines an article page", [] { return Article(ArticlePages(2, 36)); },
         "07.txt:73: article 7 page 2: 36 lines, 1 over the 35 a page holds (this is line 36)",
         [] { return Article(ArticlePages(2, 35)); }, "a page holds"},
        {"64 characters an article line, colour codes taking no room",
         [] {
             // The first line has exactly 64 visible characters and must pass. The second has 1 +
             // 65 = 66. The column counts the source text, codes included: the 65th visible
             // character, the first one over, comes after 64 others and the six characters of
             // {cyan}, so it is at column 71.
             return Article("{red}" + std::string(64, 'x') + "{normal}\n" + "y{cyan}" +
                            std::string(65, 'y') + "\n");
         },
         "07.txt:2:71: 66 characters, 2 over the 64 a line holds",
         [] { return Article("{red}" + std::string(64, 'x') + "{normal}\n"); }, "a line holds"},
        {"99 articles", [] { return Manifested(ManifestWithArticles(100)); },
         "manifest.txt:103:9: article 100: an issue has at most 99 articles (a save file is named "
         "by the article's number in two digits)",
         [] { return Manifested(ManifestWithArticles(99)); }, "at most 99"},
        // Four pages of 25 entries: the 100th is the last line of page 4.
        {"99 articles, in the contents", [] { return Contents(4, 25, 0); },
         "contents.txt:104: entry 100: an issue has at most 99 articles",
         [] { return Contents(3, 33, 0); }, "at most 99"},
        {"data-area-base below 64 KB",
         [] { return Manifested("data-area-base 2048", "data-area-base 65536"); },
         "manifest.txt:2:16: data-area-base '65536' must be a multiple of 16 from 64 to 65520: "
         "the executable part ends below 64 KB",
         [] { return Manifested("data-area-base 2048", "data-area-base 65520"); },
         "data-area-base '"},
        {"the DOS image below data-area-base", [] { return Linked(993, 1024); },
         "zandrex-dos.elf: the DOS program's image is 993 bytes; with its 32-byte header it does "
         "not fit below data-area-base 1024 (992 bytes for the image)",
         [] { return Linked(992, 1024); }, "does not fit"},
        {"the buttons where the button table puts them",
         [] {
             return MainPicture([](png::IndexedImage& i) {
                 // Both ends are included, 418 - 395 + 1 = 24 rows, which is the number of pixels
                 // the message must report, with 9,395 as the first.
                 for (int y = 395; y <= 418; ++y) {
                     Set(i, 9, y, 0);  // ENTER!'s left edge, as if drawn a pixel too narrow
                 }
             });
         },
         "main.png: the ENTER! button must fill its rectangle x 9-54, y 395-418 of the button "
         "table, its edge standing out from the panel; 24 pixels of the rectangle's edge have the "
         "colour of the pixel just outside (first at 9,395)",
         [] { return MainPicture([](png::IndexedImage&) {}); }, "button must fill"},
        {"palette index 0xE7 kept for the cursor",
         [] { return MainPicture([](png::IndexedImage& i) { Set(i, 5, 0, 0xE7); }); },
         "main.png: 1 pixels of index 0xE7, which the reader keeps for its own drawing (first at "
         "5,0)",
         [] { return MainPicture([](png::IndexedImage& i) { Set(i, 5, 0, 0xE6); }); },
         "index 0xE7"},
        {"the highlight's twin colours",
         [] { return MainPicture([](png::IndexedImage& i) {
                  // Only 0xF2 changes. Entry 0xFC keeps its colour, so the two no longer match and
                  // the message can quote both.
                  i.palette[0xF2] = {1, 2, 3};
              }); },
         "main.png: palette entry 0xF2 is (0x01, 0x02, 0x03), must repeat entry 0xFC (0x00, "
         "0x53, 0x9B)",
         [] { return MainPicture([](png::IndexedImage&) {}); }, "must repeat"},
        {"the text colours",
         [] { return MainPicture([](png::IndexedImage& i) {
                  // Black differs from the fixed colour in all three components, and the message
                  // must quote the entry as found and as required.
                  i.palette[0xF7] = {0, 0, 0};
              }); },
         "main.png: palette entry 0xF7 is (0x00, 0x00, 0x00), must be (0x3F, 0x3F, 0x43)",
         [] { return MainPicture([](png::IndexedImage&) {}); }, "must be ("},
    };
    for (const auto& c : cases) {
        const auto broken = c.broken();
        EXPECT_TRUE(HasMessage(broken, c.message)) << c.rule << " gave: " << FirstError(broken);
        // Guards the check below: a mistyped shared part would never be found at the boundary, and
        // that check would then pass whatever the code did.
        EXPECT_NE(c.message.find(c.shared), std::string::npos) << c.rule;
        const auto inside = c.inside();
        // Looks for the shared part only, since a source at the boundary of one rule may still
        // break another.
        EXPECT_FALSE(HasMessage(inside, c.shared)) << c.rule << " gave: " << FirstError(inside);
    }
}

// A page of exactly 35 lines is whole; the page after it reports its excess once.
TEST(ReaderLimits, AnOverfullArticlePageIsReportedOnce) {
    const auto d = Article(ArticlePages(1, 35) + "@page\n" + Repeat(37, "b\n") + "\n\n");
    // Two lines are over the limit, yet one error is expected. It stands at the first line over
    // and gives the whole excess.
    ASSERT_EQ(d.Errors().size(), 1u) << FirstError(d);
    EXPECT_TRUE(HasMessage(d, "07.txt:72: article 7 page 2: 37 lines, 2 over the 35"));
}

}  // namespace
}  // namespace zx::pack
