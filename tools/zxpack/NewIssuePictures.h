#pragma once

// The five pictures of a new issue, drawn plain: each keeps every rule the
// packer checks, so an editor can build the issue before drawing any. The
// title shows the issue's title and the farewells a line of thanks, lettered
// in the screen font scaled up; the main screen has the panel's six buttons
// where the hit test finds them, labelled, and the empty text window; the
// watermark is empty. The same title gives the same pixels.

#include <array>
#include <string_view>

#include "DataAreaPlan.h"
#include "FontReader.h"
#include "png/IndexedImage.h"

namespace zx::pack {

// In DataArea order: title, main, watermark, farewell1, farewell2.
std::array<png::IndexedImage, PictureCount> NewIssuePictures(std::string_view title,
                                                             const FontTable& font);

}  // namespace zx::pack
