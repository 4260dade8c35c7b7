/*
 * Builds a new issue's files in memory, then writes them out as one folder. NewIssueFiles makes
 * the texts, puts the generated manifest through the packer's own parser and reads the font before
 * it draws any picture, so options the parser refuses end the work with messages and touch no
 * disk. WriteNewIssue takes that list, turns away a target that holds something and gives
 * files::WriteFolder a callback that fills the folder. The list is all that passes between the
 * two, and its paths are relative to the issue's folder.
 */
#include "NewIssue.h"

#include <cctype>
#include <system_error>

#include "FontReader.h"
#include "IssueBuild.h"
#include "Manifest.h"
#include "NewIssuePictures.h"
#include "NewIssueTexts.h"
#include "PictureRules.h"
#include "ScreenFontText.h"
#include "files/FolderWrite.h"
#include "files/WholeFile.h"
#include "png/PngBytes.h"

namespace zx::pack {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t ProgramStemLength = 8;
constexpr const char* ManifestName = "manifest.txt";
// The manifest in messages about the options, before it is written.
constexpr const char* OptionsManifest = "the new manifest.txt";

constexpr std::string_view GeneratedNote =
    "The pictures in this folder were drawn by zxpack new: plain stand-ins\n"
    "that keep every rule the packer checks (the main screen's palette and\n"
    "buttons, its black text window, the watermark's values 0 and 1).\n"
    "Replace them with your own 8-bit palette PNGs of the same sizes.\n";

// Copies the bytes out of the view, so a temporary string may be passed: it lives until the call
// has returned.
NewIssueFile TextFile(fs::path path, std::string_view text) {
    return {std::move(path), {text.begin(), text.end()}};
}

bool EmptyOrMissing(const fs::path& dir, std::string& error) {
    std::error_code code;
    const auto status = fs::status(dir, code);
    // fs::status follows links, so a dangling link looks missing to it. The symlink_status test
    // keeps such a link from passing as free; it ends in the not-a-folder message below.
    if (!fs::exists(status) && !fs::is_symlink(fs::symlink_status(dir, code))) {
        return true;
    }
    if (!fs::is_directory(status)) {
        error = "exists and is not a folder; name a new or empty folder";
        return false;
    }
    // is_empty sets `code` afresh, so an error here comes from listing the folder, and it picks
    // which of the two messages is given.
    if (!fs::is_empty(dir, code) || code) {
        error = code ? "cannot be listed: " + code.message()
                     : "exists and is not empty; a new issue goes to a new or empty folder, "
                       "so that no file of yours is overwritten";
        return false;
    }
    return true;
}

}  // namespace

// "Wonderland 2" gives WONDERLA.EXE: the run's last two letters are read but dropped, and the
// space ends it. "#1 Zine" gives 1.EXE, as characters before the first run are skipped.
std::string ProgramFileFor(std::string_view title) {
    std::string stem;
    for (const char c : title) {
        const auto u = static_cast<unsigned char>(c);
        // The cast keeps a negative char out of isalnum, where it would be undefined. Bytes from
        // 0x80 up count as separators whatever the locale, so no part of a UTF-8 letter reaches
        // the DOS name.
        if (u < 0x80 && std::isalnum(u) != 0) {
            if (stem.size() < ProgramStemLength) {
                stem += static_cast<char>(std::toupper(u));
            }
        } else if (!stem.empty()) {
            break;
        }
    }
    return stem.empty() ? std::string(DefaultProgramFile) : stem + ".EXE";
}

std::optional<std::vector<NewIssueFile>> NewIssueFiles(const NewIssueOptions& options,
                                                       Diagnostics& diagnostics) {
    const std::string programFile =
        options.programFile.empty() ? ProgramFileFor(options.title) : options.programFile;
    std::vector<NewIssueFile> files;
    const auto texts = NewArticleTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        files.push_back(
            TextFile(fs::path("articles") / ArticleFileName(static_cast<int>(i) + 1), texts[i]));
    }
    // The article count comes from the same vector as the files above, so each article file has
    // its line in the manifest.
    const auto manifest =
        NewManifestText(options.title, programFile, static_cast<int>(texts.size()));
    // The options reach the manifest as they are given; its own checks say
    // what the reader cannot take.
    if (!ParseManifest(manifest, OptionsManifest, diagnostics)) {
        return std::nullopt;
    }
    FontTable font{};
    if (!ParseFont(ScreenFontText(), "font/screenfont.txt", false, font, diagnostics)) {
        return std::nullopt;
    }
    files.push_back(TextFile(ManifestName, manifest));
    files.push_back(TextFile("contents.txt", NewContentsText()));
    files.push_back(TextFile("credits.txt", NewCreditsText()));
    files.push_back(TextFile("closing.txt", NewClosingText(options.title)));
    files.push_back(TextFile("README.md", NewReadmeText(options.title)));
    files.push_back(TextFile(fs::path("font") / "screenfont.txt", ScreenFontText()));
    const auto pictures = NewIssuePictures(options.title, font);
    // Only the slots' source names are used, so a default plan will do. Names and pictures are
    // paired by index and must keep the same order.
    const auto slots = PictureSlots(DataAreaPlan{});
    for (std::size_t i = 0; i < PictureCount; ++i) {
        files.push_back(
            {fs::path("pictures") / slots[i].source, png::EncodeIndexedPng(pictures[i])});
    }
    files.push_back(TextFile(fs::path("pictures") / "GENERATED", GeneratedNote));
    return files;
}

bool WriteNewIssue(const fs::path& dir, const std::vector<NewIssueFile>& files,
                   std::string& error) {
    if (!EmptyOrMissing(dir, error)) {
        return false;
    }
    // Writes below the folder it is handed, not below `dir`, and stops at the first failure with
    // the reason in `why`.
    const auto fill = [&](const fs::path& folder, std::string& why) {
        for (const auto& file : files) {
            const auto path = folder / file.path;
            std::error_code code;
            // For a file at the top, such as the manifest, the parent is `folder` itself; a folder
            // that already exists is no error here.
            fs::create_directories(path.parent_path(), code);
            if (code) {
                why = "cannot make " + file.path.parent_path().string() + ": " + code.message();
                return false;
            }
            if (!files::WriteWholeFile(path, file.bytes, why)) {
                return false;
            }
        }
        return true;
    };
    return files::WriteFolder(dir, {}, fill, error);
}

}  // namespace zx::pack
