#include "IssueBuild.h"

#include <iomanip>
#include <limits>
#include <ostream>

#include "ArticleText.h"
#include "ContentsLayout.h"
#include "FontReader.h"
#include "PictureRules.h"
#include "SourceFile.h"
#include "png/IndexedPng.h"

namespace zx::pack {
namespace {

namespace fs = std::filesystem;

bool Missing(const fs::path& path) {
    std::error_code ignored;
    return !fs::exists(path, ignored);
}

// A missing source: with draft, a warning and a stand-in; without, an error.
bool MissingSource(const fs::path& path, const char* what, bool draft, Diagnostics& diagnostics) {
    if (draft) {
        diagnostics.Warning(Cat(path.string(), ": missing, ", what));
        return true;
    }
    diagnostics.Error(Cat(path.string(), ": missing (build with --draft to use a stand-in)"));
    return false;
}

void BuildFont(const BuildOptions& options, IssueBuild& out, Diagnostics& diagnostics) {
    const auto path = options.issueDir / "font" / "screenfont.txt";
    if (Missing(path)) {
        MissingSource(path, "all glyphs left empty", options.draft, diagnostics);
        out.tables.font.fill(0);
        return;
    }
    const auto text = ReadTextFile(path);
    if (!text) {
        diagnostics.Error(Cat(path.string(), ": cannot read the font"));
        return;
    }
    ParseFont(*text, path.string(), options.draft, out.tables.font, diagnostics);
}

void BuildContents(const BuildOptions& options, IssueBuild& out, Diagnostics& diagnostics) {
    const auto path = options.issueDir / "contents.txt";
    ContentsSource source;
    if (Missing(path)) {
        if (!MissingSource(path, "spacers and placeholder entries in its place", options.draft,
                           diagnostics)) {
            return;
        }
    } else {
        const auto text = ReadTextFile(path);
        if (!text) {
            diagnostics.Error(Cat(path.string(), ": cannot read the contents"));
            return;
        }
        if (!ParseContents(*text, path.string(), source, diagnostics)) {
            return;
        }
    }
    if (options.draft) {
        FillMissingContents(out.manifest, source, diagnostics);
    }
    ContentsTables tables;
    if (!LayoutContents(source, out.manifest, path.string(), tables, diagnostics)) {
        return;
    }
    out.tables.contentsText = std::move(tables.text);
    out.tables.pageLines = std::move(tables.pageLines);
    out.tables.pageEntries = std::move(tables.pageEntries);
    out.tables.entryRows = std::move(tables.entryRows);
}

// Lays out every article and fills in what the manifest leaves open of its
// figures from the laid-out text.
void BuildArticles(const BuildOptions& options, IssueBuild& out, std::vector<std::uint8_t>& blob,
                   Diagnostics& diagnostics) {
    for (auto& entry : out.manifest.articles) {
        const auto path = options.issueDir / "articles" / ArticleFileName(entry.number);
        ArticleReport report;
        report.number = entry.number;
        ArticleSource source;
        if (Missing(path)) {
            if (!MissingSource(path, "blank pages in its place", options.draft, diagnostics)) {
                continue;
            }
            source = BlankArticle(entry.pages.value_or(1));
            report.drafted = true;
        } else {
            const auto text = ReadTextFile(path);
            if (!text) {
                diagnostics.Error(Cat(path.string(), ": cannot read the article"));
                continue;
            }
            if (!ParseArticle(*text, path.string(), entry.number, source, diagnostics)) {
                continue;
            }
        }
        ArticleLayout layout;
        if (!LayoutArticle(source, entry, !report.drafted, layout, diagnostics)) {
            continue;
        }
        ResolveArticle(entry, static_cast<int>(layout.pages.size()),
                       static_cast<std::uint32_t>(layout.bytes.size()));
        report.stored = *entry.stored;
        for (const auto byte : layout.bytes) {
            blob.push_back(static_cast<std::uint8_t>(byte ^ out.manifest.scrambleKey));
        }
        out.tables.pageCounts.push_back(static_cast<std::uint16_t>(*entry.pages));
        out.tables.saveLengths.push_back(static_cast<std::uint16_t>(*entry.save));
        std::vector<std::uint32_t> lengths;
        for (std::size_t p = 0; p + 1 < layout.pages.size(); ++p) {
            lengths.push_back(layout.pages[p].Length());
        }
        out.tables.pageLengths.push_back(std::move(lengths));
        report.pages = layout.pages;
        out.articles.push_back(std::move(report));
    }
}

// Each picture in its slot: of the size the manifest fixes, or of its
// smallest encoding. `sizes` gets the file sizes.
void BuildPictures(const BuildOptions& options, IssueBuild& out,
                   std::vector<std::uint8_t>& dataArea,
                   std::array<std::uint32_t, PictureCount>& sizes, Diagnostics& diagnostics) {
    auto slots = PictureSlots(DataAreaPlan{});
    for (std::size_t i = 0; i < PictureCount; ++i) {
        auto& slot = slots[i];
        const auto path = options.issueDir / "pictures" / slot.source;
        PictureReport report;
        report.name = slot.source;
        png::IndexedImage image;
        if (Missing(path)) {
            if (!MissingSource(path, "a black picture in its place", options.draft, diagnostics)) {
                continue;
            }
            image = BlankPicture(slot);
            report.drafted = true;
        } else {
            std::string error;
            auto read = png::ReadIndexedPng(path, error);
            if (!read) {
                diagnostics.Error(error);
                continue;
            }
            image = std::move(*read);
        }
        if (!CheckPicture(slot, image, path.string(), diagnostics)) {
            continue;
        }
        const auto lines = PictureLines(slot, image);
        report.minimal = MinimalPcxDataSize(lines, slot.shape);
        const auto budget = out.manifest.pictureSizes[i];
        const std::uint64_t smallest = report.minimal + PcxHeaderBytes + PcxPaletteBlockBytes;
        if (!budget && smallest > std::numeric_limits<std::uint32_t>::max()) {
            diagnostics.Error(Cat(path.string(), ": too large to encode"));
            continue;
        }
        slot.offset = static_cast<std::uint32_t>(dataArea.size());
        slot.size = budget ? *budget : static_cast<std::uint32_t>(smallest);
        report.dataSize = slot.DataSize();
        sizes[i] = slot.size;
        std::vector<std::uint8_t> pcx;
        std::string error;
        // Where the issue fixes the size, the padding places a run's count
        // byte at the end of the decoder's first fill, a case the reader
        // must take.
        const auto boundary = budget && slot.runCountAtFirstFill
                                  ? std::optional<std::uint32_t>(FirstFillLastByte())
                                  : std::nullopt;
        if (!EncodePcxFile(lines, slot.shape, image.palette, slot.size, boundary, pcx, error)) {
            diagnostics.Error(Cat(path.string(), ": ", error));
            continue;
        }
        dataArea.insert(dataArea.end(), pcx.begin(), pcx.end());
        out.pictures.push_back(report);
    }
}

}  // namespace

std::string ArticleFileName(int number) {
    return Cat(number < 10 ? "0" : "", number, ".txt");
}

bool BuildIssue(const BuildOptions& options, IssueBuild& out, Diagnostics& diagnostics) {
    out = IssueBuild{};
    const auto manifestPath = options.issueDir / "manifest.txt";
    const auto manifest = ReadManifest(manifestPath, diagnostics);
    if (!manifest) {
        // The font and the pictures are read without it: their faults are
        // reported with the manifest's.
        std::vector<std::uint8_t> pictures;
        std::array<std::uint32_t, PictureCount> sizes{};
        BuildFont(options, out, diagnostics);
        BuildPictures(options, out, pictures, sizes, diagnostics);
        return false;
    }
    out.manifest = *manifest;
    out.tables.scrambleKey = manifest->scrambleKey;

    BuildFont(options, out, diagnostics);
    BuildContents(options, out, diagnostics);
    std::vector<std::uint8_t> dataArea;
    std::array<std::uint32_t, PictureCount> pictureSizes{};
    BuildPictures(options, out, dataArea, pictureSizes, diagnostics);
    std::vector<std::uint8_t> blob;
    BuildArticles(options, out, blob, diagnostics);
    // The saves' ends, checked with the manifest where it fixes every
    // length, are known only now where the text gives them.
    if (diagnostics.Failed() ||
        (!LengthsFixed(*manifest) &&
         !CheckSaveLengths(out.manifest, manifestPath.string(), diagnostics))) {
        return false;
    }
    out.tables.articleOffsets = ArticleOffsets(out.manifest);
    const auto plan = PlanDataArea(pictureSizes, StoredLengths(out.manifest));
    if (!plan) {
        diagnostics.Error("the DataArea would be larger than 4 GB");
        return false;
    }
    if (dataArea.size() != plan->articleBlobOffset || blob.size() != plan->articleBlobSize) {
        diagnostics.Error(Cat("the DataArea came out wrong: pictures ", dataArea.size(),
                              " bytes, articles ", blob.size()));
        return false;
    }
    out.tables.layout = *plan;
    out.dataArea = std::move(dataArea);
    out.dataArea.insert(out.dataArea.end(), blob.begin(), blob.end());
    return true;
}

void PrintReport(const IssueBuild& build, std::ostream& out) {
    const auto flags = out.flags();
    out << std::fixed << std::setprecision(1);
    out << "Pictures (pixel data: smallest encoding, slot, padding):\n";
    for (const auto& picture : build.pictures) {
        out << "  " << std::left << std::setw(14) << picture.name << std::right << std::setw(7)
            << picture.minimal << " of " << std::setw(6) << picture.dataSize << ", padding "
            << std::setw(6) << picture.dataSize - picture.minimal
            << (picture.drafted ? "  (stand-in)" : "") << '\n';
    }
    out << "Articles (bytes of text and padding, padding in percent of the page):\n";
    std::uint64_t totalText = 0;
    std::uint64_t totalPadding = 0;
    for (const auto& article : build.articles) {
        std::uint64_t text = 0;
        std::uint64_t padding = 0;
        for (const auto& page : article.pages) {
            text += page.text;
            padding += page.padding;
        }
        totalText += text;
        totalPadding += padding;
        out << "  article " << std::setw(2) << std::setfill('0') << article.number
            << std::setfill(' ') << ": " << article.pages.size() << " pages, stored "
            << article.stored << ", text " << text << ", padding " << padding << " ("
            << (article.stored ? 100.0 * static_cast<double>(padding) / article.stored : 0.0)
            << "%)" << (article.drafted ? "  (stand-in)" : "") << '\n';
        for (std::size_t p = 0; p < article.pages.size(); ++p) {
            const auto& page = article.pages[p];
            const double percent = PaddingPercent(page);
            out << "    page " << std::setw(2) << p + 1 << ": " << std::setw(5) << page.Length()
                << " bytes, text " << std::setw(5) << page.text << ", padding " << std::setw(5)
                << page.padding << " (" << std::setw(5) << percent << "%)"
                << (page.fixed ? " fixed length" : "")
                << (!article.drafted && percent > PaddingWarningPercent ? "  over 10%" : "")
                << '\n';
        }
    }
    out << "Total: text " << totalText << ", padding " << totalPadding << " of "
        << totalText + totalPadding << " bytes\n";
    out.flags(flags);
}

}  // namespace zx::pack
