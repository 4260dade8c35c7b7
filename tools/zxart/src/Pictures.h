#pragma once

// The five pictures, each drawn from nothing but code and the screen
// font, so the same program always gives the same files.

#include <string>

#include "Canvas.h"
#include "ScreenFontArt.h"

namespace zxart {

Canvas MakeTitlePicture(const ScreenFontArt& font);
Canvas MakeMainPicture();
Canvas MakeWatermark(const ScreenFontArt& font);
Canvas MakeWarningPicture(const ScreenFontArt& font);
Canvas MakeSwitchOffPicture(const ScreenFontArt& font);

// The reader's rules for the main screen: its fixed palette entries, the
// indices no pixel may use, the black text window. Prints each breach.
bool CheckMainPicture(const Canvas& main);
bool CheckWatermark(const Canvas& mask);

// The main screen as the reader composes it: watermark in F6h over the text
// window, the caption and counter in the font, and a sample page of text.
Canvas MainScreenPreview(const Canvas& main, const Canvas& watermark, const ScreenFontArt& font,
                         const std::string& sampleTextPath);

}  // namespace zxart
