// The composed main screen, for looking at: the watermark laid over the text
// window in F6h, the caption and counter as the reader draws them, and the
// first page of an article in the normal text colour.

#include <fstream>
#include <string>

#include "Lettering.h"
#include "Pictures.h"

namespace zxart {

Canvas MainScreenPreview(const Canvas& main, const Canvas& watermark, const ScreenFontArt& font,
                         const std::string& sampleTextPath) {
    Canvas screen = main;
    for (int line = 0; line <= 462; ++line) {
        for (int col = 0; col < watermark.width(); ++col) {
            if (watermark.at(col, line) == 1) {
                screen.set(110 + col, 11 + line, 0xF6);
            }
        }
    }
    DrawText(screen, font, 7, 14, "ZANDREX...#1", 0xFC);
    DrawText(screen, font, 50, 39, "/", 0xFC);
    DrawText(screen, font, 32, 39, "01", 0xFB);
    DrawText(screen, font, 60, 39, "03", 0xFB);

    // A page of article text, markup dropped, in the normal text colour.
    std::ifstream in(sampleTextPath);
    std::string line;
    int row = 0;
    while (row < 35 && std::getline(in, line)) {
        if (line.rfind(";;", 0) == 0) {
            continue;
        }
        if (line == "@page") {
            break;
        }
        std::string plain;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '{' && i + 1 < line.size() && line[i + 1] != '{') {
                const std::size_t end = line.find('}', i);
                if (end != std::string::npos) {
                    i = end;
                    continue;
                }
            }
            plain += line[i];
        }
        DrawText(screen, font, 113, 14 + 13 * row, plain, 0xFC);
        ++row;
    }
    return screen;
}

}  // namespace zxart
