#pragma once

// The five pictures: their slots in the DataArea and what the reader relies
// on in each (sizes, the mask's two values, the main screen's palette and its
// empty text window).

#include <array>
#include <cstdint>
#include <string>

#include "DataAreaPlan.h"
#include "Diagnostics.h"
#include "PcxEncoder.h"
#include "png/IndexedImage.h"

namespace zx::pack {

struct PictureSlot {
    const char* source;  // file name under issue/pictures/
    const char* name;    // for messages and the extracted file
    std::uint32_t offset;
    std::uint32_t size;
    PcxShape shape;
    bool isMain;
    bool isMask;
    // The decoder refills its 35,000-byte buffer here; this picture's data is
    // laid out so that the last byte of the first fill is a run's count byte.
    bool runCountAtFirstFill;

    std::uint32_t DataSize() const { return size - PcxHeaderBytes - PcxPaletteBlockBytes; }
};

// The five slots in DataArea order, at the offsets and sizes `plan` gives
// them (0 where a plan is not known yet: then only their kinds count).
std::array<PictureSlot, PictureCount> PictureSlots(const DataAreaPlan& plan);

// Index of the last byte of the decoder's first 35,000-byte fill.
std::uint32_t FirstFillLastByte();

// Checks an image (slot width, pixel values as drawn) against its slot's
// rules; `where` names it in messages.
bool CheckPicture(const PictureSlot& slot, const png::IndexedImage& image, const std::string& where,
                  Diagnostics& diagnostics);

// The stand-in for a missing picture: all pixels 0, and a palette that keeps
// the main screen's rules (the text colours, their twins, the cursor colour);
// the main screen's buttons are outlined in white.
png::IndexedImage BlankPicture(const PictureSlot& slot);

// White in the main screen's palette: the text colour inside a marked band.
inline constexpr std::uint8_t ButtonEdgeColour = 0xFB;
// Teal in the main screen's palette: the contents' heading colour.
inline constexpr std::uint8_t HeadingColour = 0xFA;

// The text window inside the main screen's frame, inclusive; the reader
// keeps it black and fills it itself.
inline constexpr int WindowLeft = 111;
inline constexpr int WindowRight = 632;
inline constexpr int WindowTop = 12;
inline constexpr int WindowBottom = 474;

// Draws the edge of each button's rectangle in `index`: the least a main
// screen needs for its buttons to stand where the hit test finds them.
void DrawButtonEdges(png::IndexedImage& image, std::uint8_t index);

// The pixel data lines of a picture: its rows, with the mask's pad byte 0
// added at the end of each line.
std::vector<std::uint8_t> PictureLines(const PictureSlot& slot, const png::IndexedImage& image);

}  // namespace zx::pack
