#include "EditionStyle.h"

#include <cstring>

#include "Contrast.h"

namespace zx::edition {
namespace {

// Every rule that gives text or a line its colour.
template <typename ColourOf>
std::string ColourRules(ColourOf colour) {
    std::string css =
        "body { color: " + colour(Colour::Normal) + "; }\n" +
        "h1, h2, h3, h4 { color: " + colour(Colour::Teal) + "; }\n" +
        "a, button { color: " + colour(Colour::Cyan) + "; }\n" +
        "a:focus, a:hover, button:focus, button:hover { color: " + colour(Colour::White) + "; }\n";
    for (int c = 0; c < ColourCount; ++c) {
        css += std::string(".") + ColourName(static_cast<Colour>(c)) +
               " { color: " + colour(static_cast<Colour>(c)) + "; }\n";
    }
    return css + ".page { border-top-color: " + colour(Colour::Tag) + "; }\n";
}

}  // namespace

png::Rgb ReadableColour(const png::Palette& palette, Colour colour, bool moreContrast) {
    return WithContrast(palette[PaletteIndexOf(colour)], TextBackground,
                        moreContrast ? HighContrast : ReadableContrast);
}

std::string LayoutStylesheet() {
    return "/* The reader's text window: black, in the screen font's fixed-width\n"
           "   columns. The text colours are in the colour sheets. */\n"
           "html, body { background: " +
           png::HexColour(TextBackground) +
           "; }\n"
           "body { font-family: \"DejaVu Sans Mono\", \"Liberation Mono\", monospace;\n"
           "       max-width: 42em; margin: 1em auto; padding: 0 1em; line-height: 1.3; }\n"
           "h1, h2, h3, h4 { font-size: 1em; margin: 1.2em 0 0.4em; }\n"
           "h1 { font-size: 1.4em; }\n"
           "img { display: block; max-width: 100%; height: auto; image-rendering: pixelated; }\n"
           "/* A paragraph wraps to the window; a table or a listing keeps the\n"
           "   screen's lines and scrolls sideways where the window is narrower. */\n"
           ".page p { margin: 0; white-space: pre-wrap; overflow-wrap: break-word; }\n"
           ".page pre { font: inherit; line-height: normal; margin: 0; white-space: pre;\n"
           "            overflow-x: auto; }\n"
           "a:focus-visible, button:focus-visible, pre:focus-visible {\n"
           "    outline: 2px solid currentColor; outline-offset: 2px; }\n"
           "ul { list-style: none; padding: 0; margin: 0; }\n"
           "li { margin: 0.15em 0; }\n"
           ".page { border-top: 1px solid; padding-top: 0.5em; margin-top: 1em; }\n"
           ".page h2 { font-weight: normal; margin-top: 0; }\n"
           "nav.turn ul { display: flex; flex-wrap: wrap; gap: 1.5em; margin: 1.5em 0; }\n"
           "header { text-align: right; }\n"
           "button { font: inherit; background: transparent; border: 1px solid;\n"
           "         padding: 0.2em 0.6em; cursor: pointer; }\n";
}

std::string ColourStylesheet(const png::Palette& palette, const ColourSheet& sheet) {
    const bool readable = std::strcmp(sheet.name, ReadableColours.name) == 0;
    if (!readable) {
        return "/* The reader's own text colours. */\n" +
               ColourRules([&](Colour c) { return png::HexColour(palette[PaletteIndexOf(c)]); });
    }
    return "/* The reader's text colours, each made just light enough, with its hue\n"
           "   kept, to be read on black (a contrast of 4.5:1 at least); 7:1 for\n"
           "   those who ask for more contrast. */\n" +
           ColourRules([&](Colour c) { return png::HexColour(ReadableColour(palette, c)); }) +
           "@media (prefers-contrast: more) {\n" +
           ColourRules([&](Colour c) { return png::HexColour(ReadableColour(palette, c, true)); }) +
           "}\n";
}

std::string ColourSwitchScript() {
    return std::string(
               "// The two colour sheets: the readable colours, which the pages use\n"
               "// unless the reader's own were chosen, and the reader's own. The\n"
               "// button switches between them; the choice is kept for the next page.\n"
               "\"use strict\";\n"
               "(() => {\n"
               "  const key = \"zandrex-szinek\";\n"
               "  const readable = \"") +
           ReadableColours.title +
           "\";\n"
           "  const original = \"" +
           OriginalColours.title +
           "\";\n"
           "  let current = readable;\n"
           "  try {\n"
           "    if (localStorage.getItem(key) === original) current = original;\n"
           "  } catch {}\n"
           "  // The chosen sheet first, so that the text is never without colours.\n"
           "  // A sheet is enabled by disabling it first: a browser applies an\n"
           "  // alternate sheet only once a script has disabled and enabled it.\n"
           "  const use = (title) => {\n"
           "    current = title;\n"
           "    const sheets = "
           "[...document.querySelectorAll(\"link[rel~='stylesheet'][title]\")];\n"
           "    for (const sheet of sheets) {\n"
           "      if (sheet.title === title) {\n"
           "        sheet.disabled = true;\n"
           "        sheet.disabled = false;\n"
           "      }\n"
           "    }\n"
           "    for (const sheet of sheets) if (sheet.title !== title) sheet.disabled = true;\n"
           "  };\n"
           "  if (current === original) use(original);\n"
           "  document.addEventListener(\"DOMContentLoaded\", () => {\n"
           "    const button = document.getElementById(\"" +
           ColourSwitchId +
           "\");\n"
           "    if (!button) return;\n"
           "    const show = () => button.setAttribute(\"aria-pressed\", String(current === "
           "original));\n"
           "    button.addEventListener(\"click\", () => {\n"
           "      use(current === original ? readable : original);\n"
           "      try {\n"
           "        localStorage.setItem(key, current);\n"
           "      } catch {}\n"
           "      show();\n"
           "    });\n"
           "    show();\n"
           "    button.hidden = false;\n"
           "  });\n"
           "})();\n";
}

}  // namespace zx::edition
