#pragma once

// The magazine's logo lettering: geometric capitals in the style of the screen
// font (square bowls with cut corners), slanted, for the letters of "ZANDREX"
// and the issue number "#1".

#include <string>

#include "Draw.h"

namespace zxart {

// The text centred in a width x height mask, its letters letterHeight pixels
// tall and slanted by `shear` (pixels right per pixel up).
Mask LogoLettering(const std::string& text, int width, int height, double letterHeight,
                   double shear);

}  // namespace zxart
