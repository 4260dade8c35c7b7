#pragma once

// Writes an edition's files into a folder all or nothing: everything goes
// into a temporary folder beside it first, and only when all is written are
// the files moved into place (the folder itself, where it did not exist).
// A failed run leaves neither half files nor the temporary folder.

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

bool WriteEditionFiles(const std::filesystem::path& outDir, const EditionFiles& files,
                       std::string& error);

}  // namespace zx::edition
