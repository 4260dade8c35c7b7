#pragma once

// Writes an edition's files into a folder all or nothing (files::WriteFolder):
// into a new folder, an empty one, or one holding an earlier edition (only
// .html, .css, .png and .txt files), which keeps its other files; a folder
// holding anything else is refused. A failed run leaves the folder as it
// was and no temporary folder.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "png/IndexedImage.h"

namespace zx::edition {

struct EditionFiles {
    std::vector<std::pair<std::string, std::string>> texts;  // name, content
    const png::IndexedImage* picture = nullptr;              // written as PNG, if there is one
    std::string pictureName;
};

// False with `error`, the reason without the folder's name.
bool WriteEditionFiles(const std::filesystem::path& outDir, const EditionFiles& files,
                       std::string& error);

}  // namespace zx::edition
