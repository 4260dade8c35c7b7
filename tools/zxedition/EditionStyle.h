#pragma once

// The HTML edition's style: a sheet of its layout, two sheets of its text
// colours, and a script that switches between those two. By default the
// text is drawn in readable colours: each of the reader's text colours made
// just light enough to be read on the black of its text window. The
// reader's own colours are the alternate sheet, chosen with a button.

#include <string>

#include "Edition.h"

namespace zx::edition {

inline constexpr const char StylesheetName[] = "zandrex.css";
inline constexpr const char ScriptName[] = "zandrex.js";
// The button that switches the colours, by its element id.
inline constexpr const char ColourSwitchId[] = "szinvalto";

struct ColourSheet {
    const char* name;   // the file
    const char* title;  // the style's name, as a browser's style menu lists it
};

inline constexpr ColourSheet ReadableColours{"olvashato.css", "Olvasható színek"};
inline constexpr ColourSheet OriginalColours{"eredeti.css", "Az olvasó eredeti színei"};

// The black of the text window, behind all text.
inline constexpr png::Rgb TextBackground{0, 0, 0};

// A text colour as the readable sheet draws it: readable against the text
// window's black, or, for those who ask their system for more contrast, with
// that much more.
png::Rgb ReadableColour(const png::Palette& palette, Colour colour, bool moreContrast = false);

std::string LayoutStylesheet();
std::string ColourStylesheet(const png::Palette& palette, const ColourSheet& sheet);
std::string ColourSwitchScript();

}  // namespace zx::edition
