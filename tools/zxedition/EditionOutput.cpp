#include "EditionOutput.h"

#include <string_view>

#include "files/FolderWrite.h"
#include "files/WholeFile.h"
#include "png/IndexedPng.h"

namespace zx::edition {

bool WriteEditionFiles(const std::filesystem::path& outDir, const EditionFiles& files,
                       std::string& error) {
    // What the two editions write; a folder of nothing else is an earlier
    // edition, which the new files join.
    constexpr std::string_view Extensions[] = {".html", ".css", ".js", ".png", ".txt"};
    return zx::files::WriteFolder(
        outDir, Extensions,
        [&](const std::filesystem::path& folder, std::string& why) {
            for (const auto& [name, content] : files.texts) {
                if (!zx::files::WriteWholeFile(folder / name, content, why)) {
                    return false;
                }
            }
            return files.picture == nullptr ||
                   png::WriteIndexedPng(folder / files.pictureName, *files.picture, why);
        },
        error);
}

}  // namespace zx::edition
