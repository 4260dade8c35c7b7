// Joining the lines a writer wrapped by hand, and keeping those broken on
// purpose: pages in the issue's markup, drawn in lines from its articles,
// and every page of the built issue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Charset.h"
#include "Edition.h"
#include "Reflow.h"

namespace zx::edition {
namespace {

// A page from lines in the articles' markup: "{yellow}" switches the colour
// until the next switch, across lines, as the reader draws it.
TextPage Page(const std::vector<std::string>& lines) {
    TextPage page;
    Colour colour = Colour::Normal;
    for (const std::string& source : lines) {
        std::u32string text;
        EXPECT_FALSE(pack::DecodeUtf8(source, text).has_value()) << source;
        TextLine line;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == U'{') {
                const std::size_t end = text.find(U'}', i);
                const std::string name = Utf8(text.substr(i + 1, end - i - 1));
                for (int c = 0; c < ColourCount; ++c) {
                    if (name == ColourName(static_cast<Colour>(c))) {
                        colour = static_cast<Colour>(c);
                    }
                }
                i = end;
                continue;
            }
            if (line.runs.empty() || line.runs.back().colour != colour) {
                line.runs.push_back({colour, {}});
            }
            line.runs.back().text.push_back(text[i]);
        }
        page.push_back(std::move(line));
    }
    return page;
}

// A reading line as the cases write it: a "/" for each empty line before
// it, "#" when it is kept as drawn, ">N " when its wrapped part starts at
// column N, then its text.
std::vector<std::string> Described(const std::vector<ReadingLine>& lines) {
    std::vector<std::string> out;
    for (const ReadingLine& line : lines) {
        std::string text(static_cast<std::size_t>(line.blankLinesBefore), '/');
        if (line.fixed) {
            text += "#";
        }
        if (line.hangingIndent > 0) {
            text += ">" + std::to_string(line.hangingIndent) + " ";
        }
        out.push_back(text + Utf8(line.line.Plain()));
    }
    return out;
}

struct ReflowCase {
    const char* name;
    std::vector<std::string> page;
    std::vector<std::string> expected;
};

TEST(ReflowPage, JoinsWhatWasWrappedAndKeepsWhatWasBrokenOnPurpose) {
    const ReflowCase cases[] = {
        {"a paragraph wrapped where the next word would not fit",
         {"Szia, Olvasó! Ha ezt a szöveget látod, akkor a gépedben van",
          "egér, XMS-kezelő és VESA-képes videokártya, vagyis a nehezén már",
          "túl vagy. Gratulálunk!"},
         {"Szia, Olvasó! Ha ezt a szöveget látod, akkor a gépedben van egér, XMS-kezelő és "
          "VESA-képes videokártya, vagyis a nehezén már túl vagy. Gratulálunk!"}},
        {"a short line ends its paragraph; the next line is a new one",
         {"elkészítette a folytatást, és jó hírünk van: még rosszabb.", "Vagyis még jobb.",
          "Az első, ami feltűnik: ez már nem DOS-os játék."},
         {"elkészítette a folytatást, és jó hírünk van: még rosszabb. Vagyis még jobb.",
          "Az első, ami feltűnik: ez már nem DOS-os játék."}},
        {"a heading, blank lines, and a line that starts in a new colour",
         {"{yellow}Kik vagyunk?{normal}", "Tízen vagyunk, Budapestről és vidékről.", "", "",
          "CD-ROM meghajtót. Ha bővíteni akarsz, előbb ezt olvasd el. Ezt",
          "{green}Játékok.{normal} Gábor és Tibi hónapok óta mást sem csinálnak"},
         {"Kik vagyunk?", "Tízen vagyunk, Budapestről és vidékről.",
          "//CD-ROM meghajtót. Ha bővíteni akarsz, előbb ezt olvasd el. Ezt",
          "Játékok. Gábor és Tibi hónapok óta mást sem csinálnak"}},
        {"list items: each item joined, each item a line of its own",
         {"{white}*{normal} Figyelj az arányra: aki csak letölt, és soha nem tölt fel",
          "semmit, azt a rendszer előbb-utóbb kizárja.",
          "{white}*{normal} Amit feltöltesz, előtte nézd át vírusirtóval.",
          "- Az intróba négy csatorna kell - jegyezte meg Flux, és nevetett.",
          "- Akkor a maradék huszonnyolc?"},
         {"* Figyelj az arányra: aki csak letölt, és soha nem tölt fel semmit, azt a "
          "rendszer előbb-utóbb kizárja.",
          ">2 * Amit feltöltesz, előtte nézd át vírusirtóval.",
          ">2 - Az intróba négy csatorna kell - jegyezte meg Flux, és nevetett.",
          ">2 - Akkor a maradék huszonnyolc?"}},
        {"numbered items whose lines hang under their words",
         {"{yellow}1.{normal} Felejtsd el a loop-ot: a 486-on 6-7 órajel, a dec cx és jnz",
          "   páros gyorsabb, a Pentiumon a kettő együtt, párban fut.",
          "{yellow}4.{normal} A szorzás drága: y*320 helyett tolj és adj össze."},
         {">3 1. Felejtsd el a loop-ot: a 486-on 6-7 órajel, a dec cx és jnz páros gyorsabb, "
          "a Pentiumon a kettő együtt, párban fut.",
          ">3 4. A szorzás drága: y*320 helyett tolj és adj össze."}},
        {"a paragraph whose first line is indented",
         {"  1996 ősze van. Te vagy Gergő, tizenöt éves, és pénteken egyest", "kaptál fizikából.",
          "  A feladatod egyszerű: éjfél és hajnali hat között."},
         {"  1996 ősze van. Te vagy Gergő, tizenöt éves, és pénteken egyest kaptál fizikából.",
          ">2   A feladatod egyszerű: éjfél és hajnali hat között."}},
        {"a table of box characters, full lines though they are",
         {"╔══════════════════╤════════════════╤═════════════╤══════════╗",
          "║ Pixelpalota BBS  │ (1) 123-4567   │ 22:00-06:00 │ 28800    ║",
          "╚══════════════════╧════════════════╧═════════════╧══════════╝",
          "A Pixelpalota sysopja, Gyuri, azt ígéri, hogy minden új demó és",
          "modul egy napon belül fent lesz nála."},
         {"#╔══════════════════╤════════════════╤═════════════╤══════════╗",
          "#║ Pixelpalota BBS  │ (1) 123-4567   │ 22:00-06:00 │ 28800    ║",
          "#╚══════════════════╧════════════════╧═════════════╧══════════╝",
          "A Pixelpalota sysopja, Gyuri, azt ígéri, hogy minden új demó és modul egy napon "
          "belül fent lesz nála."}},
        {"a listing in a colour of its own, one full line or not",
         {"{green}#include <dos.h>",
          "unsigned char far *vga = (unsigned char far *)MK_FP(0xA000, 0);",
          "void setmode(unsigned char m){normal}"},
         {"##include <dos.h>", "#unsigned char far *vga = (unsigned char far *)MK_FP(0xA000, 0);",
          "#void setmode(unsigned char m)"}},
        {"but a paragraph in a colour of its own wraps at every line",
         {"{teal}A Szobafogság 3D nem létezik, de ha létezne, mindenki játszana",
          "vele. Írásunk semmilyen valódi szülő ellen nem irányul.{normal}"},
         {"A Szobafogság 3D nem létezik, de ha létezne, mindenki játszana vele. Írásunk "
          "semmilyen valódi szülő ellen nem irányul."}},
        {"columns lined up over three lines, and the lines of their indent",
         {"{white}A tartalomjegyzékben:{normal}", "  Le nyíl / Fel nyíl - következő / előző oldal",
          "  Home / End         - első / utolsó oldal", "  S                  - a cikk mentése",
          "  Esc                - vissza a tartalomjegyzékhez"},
         {"A tartalomjegyzékben:", "#  Le nyíl / Fel nyíl - következő / előző oldal",
          "#  Home / End         - első / utolsó oldal", "#  S                  - a cikk mentése",
          "#  Esc                - vissza a tartalomjegyzékhez"}},
        {"two lined-up lines only: broken, but wrapped like text",
         {"  Enter                           - a kijelölt cikk megnyitása",
          "  Esc                             - kilépés a programból"},
         {">2   Enter                           - a kijelölt cikk megnyitása",
          ">2   Esc                             - kilépés a programból"}},
        {"definitions: the second lines start at the words after the gap",
         {"{white}e-mail{normal}    Levél, amely perceken belül odaér, akár",
          "          Ausztráliába. A cím felépítése: név@gép, például",
          "          sanyi@valahol.hu.",
          "{white}telnet{normal}    Belépés egy távoli gépre, mintha annak a"},
         {"#e-mail    Levél, amely perceken belül odaér, akár",
          "#          Ausztráliába. A cím felépítése: név@gép, például",
          "#          sanyi@valahol.hu.", "#telnet    Belépés egy távoli gépre, mintha annak a"}},
        {"a paragraph at a table's indent after it is no part of it",
         {"{white}  ATZ{normal}         a modem alapállapotba áll",
          "{white}  ATM0{normal}        a modem hangszórója elhallgat",
          "{white}  ATH{normal}         a vonal bontása",
          "  Sok helyen még régi, impulzusos központ van, ott az ATDT nem", "működik."},
         {"#  ATZ         a modem alapállapotba áll",
          "#  ATM0        a modem hangszórója elhallgat", "#  ATH         a vonal bontása",
          "  Sok helyen még régi, impulzusos központ van, ott az ATDT nem működik."}},
        {"a label before a gap continues; a gap further on does not",
         {"{yellow}Péntek 17:30{normal}  Megérkezünk. A bejáratnál egy srác osztja a",
          "belépőt és a hosszabbítót.",
          "{yellow}Készítő: 3D Realms / Apogee    Műfaj: belső nézetes akció",
          "Megjelent: 1996 január, shareware és teljes változat{normal}"},
         {"Péntek 17:30  Megérkezünk. A bejáratnál egy srác osztja a belépőt és a hosszabbítót.",
          "Készítő: 3D Realms / Apogee    Műfaj: belső nézetes akció",
          "Megjelent: 1996 január, shareware és teljes változat"}},
    };
    for (const ReflowCase& c : cases) {
        EXPECT_EQ(Described(ReflowPage(Page(c.page))), c.expected) << c.name;
    }
}

TEST(ReflowPage, JoinedLinesKeepTheirColoursAndLoseTheirIndent) {
    const auto lines = ReflowPage(Page({
        "{yellow}2.{normal} A Pentiumnak két futószalagja van (U és V). Két egymás utáni",
        "   egyszerű {green}utasítás{normal} egyszerre fut le.",
    }));
    ASSERT_EQ(lines.size(), 1U);
    std::vector<std::pair<Colour, std::string>> runs;
    for (const auto& run : lines[0].line.runs) {
        runs.emplace_back(run.colour, Utf8(run.text));
    }
    const std::vector<std::pair<Colour, std::string>> expected = {
        {Colour::Yellow, "2."},
        {Colour::Normal, " A Pentiumnak két futószalagja van (U és V). Két egymás utáni egyszerű "},
        {Colour::Green, "utasítás"},
        {Colour::Normal, " egyszerre fut le."},
    };
    EXPECT_EQ(runs, expected);
}

}  // namespace
}  // namespace zx::edition
