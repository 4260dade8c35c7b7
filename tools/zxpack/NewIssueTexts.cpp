/*
 * Supplies the wording of a new issue's text files, which together form one small working example.
 * The texts depend on each other: the N-th entry of the contents stands for the N-th article text,
 * and the manifest describes the contents page line by line and has one line for each article.
 * Each function returns a fresh string or vector and keeps no state, so they can be called in any
 * order. A change to one text often needs a matching change in another.
 */
#include "NewIssueTexts.h"

#include "Diagnostics.h"

namespace zx::pack {

// The vector's order is the article order, from article 1. In these texts {cyan} switches the
// colour and takes no room on the screen, while {{cyan} shows as the six characters {cyan}. The
// colour table's source therefore looks uneven, yet its second column starts after 31 characters
// in every row: 3 + 6 + 4 + 10 + 8 for cyan, 3 + 7 + 3 + 5 + 13 for white. The bare @page line
// splits article 2; the one wrapped in colour switches is shown as text, because a page break must
// be the whole line.
std::vector<std::string> NewArticleTexts() {
    return {
        R"(;; Article 1: articles/01.txt, the contents' first entry.
;; A line starting with two semicolons is a comment: the packer
;; drops it. Each other line is one line on the screen.
{white}MAKING AN ISSUE{normal}

This issue was written by {cyan}zxpack new{normal}. Every file in its
folder is yours to change; README.md lists them.

{yellow}1.{normal} Write the articles: articles/01.txt, 02.txt and so on,
   one file an article. Article N is the contents' entry N.
{yellow}2.{normal} List them in contents.txt, one entry an article.
{yellow}3.{normal} Give each article its line in manifest.txt,
   "article N"; its pages and lengths follow from its text.
{yellow}4.{normal} Draw the pictures, or keep the plain ones.
{yellow}5.{normal} Check the folder:

      {green}zxpack --check DIR{normal}

   It names every rule that fails, each with its file, line
   and column, and says {green}ok{normal} when none does.
{yellow}6.{normal} Build the reader of the issue and read it.

A line holds 64 characters, a page 35 lines, an article 27
pages. Keep to ASCII and the font's own characters.

The next article tells the markup.          [EDITOR]
)",
        R"(;; Article 2: two pages, split by the @page line below.
{white}THE MARKUP{normal}

{{normal} is the body text's colour. A switch holds until
the next one, across line ends; each page starts in it.

   {{cyan}    {cyan}light cyan{normal}        {{green}   {green}light green{normal}
   {{white}   {white}white{normal}             {{teal}    {teal}teal green{normal}
   {{yellow}  {yellow}yellow{normal}            {{red}     {red}red{normal}

Two braces, {{{{, write one. Anything else in braces fails.

An author tag is plain text in square brackets: the reader
draws it in dark grey, then goes back to the normal colour.
                                             [EDITOR]

A line that is exactly {cyan}@page{normal} starts the next page.
Turn the page with the arrow button.
@page
{white}THE CONTENTS{normal}

contents.txt holds the contents pages, one line of the file
a line on the screen:

   {cyan}@page{normal}               starts a contents page
   {cyan}heading NAME{normal}        a section's heading
   {cyan}subheading NAME{normal}     a smaller heading
   {cyan}entry TITLE [TAG]{normal}   an article; the N-th is article N
   {cyan}spacer{normal}              an empty line
   {cyan}blank{normal}               an empty line of entry colour

The manifest gives each contents page its lines, its entries
and a letter for each line's kind, in the same order:

   {green}contents-page 1 lines 4 entries 2 layout hese{normal}

Add an article: write its file, add its entry and its line
in the manifest, and check the folder again.
                                             [EDITOR]
)",
    };
}

// After the @page line come four screen lines, heading, entry, subheading, entry, which make the
// layout "hese" with two entries. NewContentsLayout and NewContentsEntries must change along with
// these lines, and a further entry needs a further text in NewArticleTexts.
std::string NewContentsText() {
    return R"(;; The contents pages: one line of this file a line on the screen.
;; Comments start with two semicolons; blank lines are ignored.
;; Each entry is an article, in order; manifest.txt gives each page
;; its lines, entries and line kinds (layout hese: heading, entry,
;; subheading, entry).
@page
heading WELCOME
entry Making an issue [EDITOR]
subheading The markup
entry Colours, pages, author tags, contents [EDITOR]
)";
}

// The count must stay at CreditLines, three, and each line within 80 columns. The middle line is a
// credit like the others, worded to tell the editor which file to change.
std::string NewCreditsText() {
    return "Made with zxpack new\n"
           "credits.txt: the start screen's three credit lines\n"
           "Write your names here\n";
}

// The leading line break puts an empty line before the thanks. Plain "\n" is enough here, since
// ClosingTextOf joins the lines with CR LF when the file is read.
std::string NewClosingText(std::string_view title) {
    return Cat("\nThanks for reading ", title,
               ".\n\nclosing.txt: the lines printed as the reader ends.\n");
}

// The title and file name go in verbatim; NewIssueFiles parses the result to find out whether they
// are acceptable. The key must not be 0, because XOR with 0 changes nothing: with 0x5A the byte
// 0x41 becomes 0x1B, and a second XOR restores it. The base 49152 is 3072 * 16, which meets the
// multiple-of-16 rule. The caption line is written as a comment, so the panel shows the title's
// first 12 characters until an editor enables it.
std::string NewManifestText(std::string_view title, std::string_view programFile, int articles) {
    std::string text = Cat(
        "# ", title, ": what makes the issue its own. README.md beside this file\n",
        "# says what each file of the folder holds.\n", "#\n",
        "# scramble-key: the byte every article byte is combined with (XOR); any but 0.\n",
        "scramble-key 0x5A\n",
        "# data-area-base: where the pictures and articles start in the program file,\n",
        "# a multiple of 16 below 65536; the DOS program must fit below it.\n",
        "data-area-base 49152\n",
        "# program-file: the issue file's name, an 8.3 DOS name in capitals.\n", "program-file ",
        programFile, "\n",
        "# title: centred in the start screen's title bar, at most 80 characters.\n", "title ",
        title, "\n", "# caption: the main screen panel's caption, at most 12 characters; without\n",
        "# the line, the title's first 12.\n", "# caption MY CAPTION\n",
        "# credits: the start screen's three credit lines; closing-text: the lines\n",
        "# the reader prints as it ends.\n", "credits credits.txt\n", "closing-text closing.txt\n",
        "\n", "# picture NAME size BYTES fixes a picture's file size; without it, as here,\n",
        "# each picture is as large as its smallest encoding.\n", "\n",
        "# contents-page N lines L entries E layout KINDS: one letter a line of the\n",
        "# page: h heading, s subheading, e entry, - spacer, b blank.\n", "contents-page 1 lines ",
        NewContentsLayout.size(), " entries ", NewContentsEntries, " layout ", NewContentsLayout,
        "\n", "\n", "# article N [pages P] [stored S] [save V]: one line an article. Left out,\n",
        "# its pages and the bytes it fills are its text's, and a save writes them.\n");
    // Bare lines leave pages, stored and save lengths open, so an editor can change a text without
    // touching its figures. Two articles give "article 1" and "article 2".
    for (int number = 1; number <= articles; ++number) {
        text += Cat("article ", number, "\n");
    }
    return text;
}

// The raw string opens with a line break, which ends the heading line after the title. The table's
// file names are typed by hand and must follow the paths NewIssueFiles gives its files.
std::string NewReadmeText(std::string_view title) {
    return Cat("# ", title, R"(

A new issue, written by `zxpack new`: it checks, packs and builds as it
stands. Change it file by file, in this order, and run
`zxpack --check .` after each step: it lists every rule that fails.

| file | what it holds |
|---|---|
| `manifest.txt` | the title, the program's file name, the contents pages' line kinds, a line for each article |
| `articles/01.txt` … | one article a file, its markup explained in the two here |
| `contents.txt` | the contents pages: headings and one entry an article |
| `credits.txt` | the start screen's three credit lines |
| `closing.txt` | the text printed as the reader ends |
| `pictures/*.png` | title, main screen, watermark, two farewells: 8-bit palette PNGs |
| `font/screenfont.txt` | the reader's 8x16 screen font as text art |

The pictures here are plain stand-ins that keep every rule the packer
checks (see `pictures/GENERATED`). Keep the main screen's palette, its
buttons where they are and its text window black when you redraw it.
)");
}

}  // namespace zx::pack
