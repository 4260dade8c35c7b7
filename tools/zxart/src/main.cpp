// zxart: draws the issue's five pictures into issue/pictures as 8-bit palette
// PNGs and prints each one's smallest run-length size against the room its
// slot leaves. With --preview DIR it also writes the composed main screen.
//
//   zxart [--issue DIR] [--preview DIR]     zxart --help | --version

#include <cstdio>
#include <iostream>
#include <string>

#include "Pictures.h"
#include "RunLength.h"
#include "cli/CommandLine.h"
#include "png/IndexedPng.h"

namespace {

constexpr const char* Usage =
    "usage: zxart [--issue DIR] [--preview OUT]   zxart --help | --version\n"
    "  draws the five pictures into DIR/pictures with the font DIR/font/screenfont.txt\n"
    "  (DIR is issue unless given); with --preview also OUT/mainscreen.png, the main\n"
    "  screen as the reader composes it. Exit status 0, 1 when a picture does not\n"
    "  fit its slot or cannot be written, 2 on a wrong command line.\n";

constexpr zx::cli::Option Options[] = {{"--issue", 1}, {"--preview", 1}};

struct Slot {
    const char* file;
    std::size_t budget;  // pixel data bytes the slot holds
    int padBytes;        // zero bytes the packer adds to every line
};

// Every picture is written with all 256 palette entries and unfiltered
// rows, which keeps the files simple to read back with small tools.
bool WritePicture(const zxart::Canvas& canvas, const std::string& path) {
    zx::png::IndexedImage image;
    image.width = canvas.width();
    image.height = canvas.height();
    image.pixels = canvas.pixels();
    for (std::size_t i = 0; i < image.palette.size(); ++i) {
        image.palette[i] = {canvas.palette[i].r, canvas.palette[i].g, canvas.palette[i].b};
    }
    std::string error;
    if (!zx::png::WriteIndexedPng(path, image, error, zx::png::RowFilter::None)) {
        std::fprintf(stderr, "zxart: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool Emit(const zxart::Canvas& canvas, const Slot& slot, const std::string& dir) {
    const std::size_t size = zxart::MinimalRunLengthSize(canvas, slot.padBytes);
    const bool fits = size <= slot.budget;
    std::printf("%-14s %3dx%3d  minimal RLE %7zu of %7zu bytes  %s\n", slot.file, canvas.width(),
                canvas.height(), size, slot.budget, fits ? "ok" : "TOO BIG");
    return WritePicture(canvas, dir + "/" + slot.file) && fits;
}

}  // namespace

int main(int argc, char** argv) {
    const auto line = zx::cli::Parse(argc, argv, Options);
    if (const auto status = zx::cli::HelpOrError(line, "zxart", Usage, std::cout, std::cerr)) {
        return *status;
    }
    std::string issue = "issue";
    std::string preview;
    for (const auto& arg : line.arguments) {
        if (arg.option.empty()) {
            return zx::cli::BadUsage(std::cerr, "zxart", "unknown argument '" + arg.values[0] + "'",
                                     Usage);
        }
        if (arg.option == "--issue") {
            issue = arg.values[0];
        } else {
            preview = arg.values[0];
        }
    }
    zxart::ScreenFontArt font;
    if (!font.load(issue + "/font/screenfont.txt")) {
        return 1;
    }
    const std::string out = issue + "/pictures";
    const zxart::Canvas title = zxart::MakeTitlePicture(font);
    const zxart::Canvas main = zxart::MakeMainPicture();
    const zxart::Canvas watermark = zxart::MakeWatermark(font);
    const zxart::Canvas warning = zxart::MakeWarningPicture(font);
    const zxart::Canvas switchOff = zxart::MakeSwitchOffPicture(font);

    bool ok = zxart::CheckMainPicture(main) && zxart::CheckWatermark(watermark);
    ok = Emit(title, {"title.png", 183013, 0}, out) && ok;
    ok = Emit(main, {"main.png", 41969, 0}, out) && ok;
    ok = Emit(watermark, {"watermark.png", 73058, 1}, out) && ok;
    ok = Emit(warning, {"farewell1.png", 22492, 0}, out) && ok;
    ok = Emit(switchOff, {"farewell2.png", 17768, 0}, out) && ok;

    if (!preview.empty()) {
        const zxart::Canvas screen =
            zxart::MainScreenPreview(main, watermark, font, issue + "/articles/01.txt");
        ok = WritePicture(screen, preview + "/mainscreen.png") && ok;
    }
    return ok ? 0 : 1;
}
