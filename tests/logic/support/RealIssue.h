#pragma once

// The issue as built: the packed ZANDREX.EXE and the source pictures it was
// packed from. Tests that need them skip while the issue isn't built.

#include <filesystem>
#include <optional>
#include <string>

#include "png/IndexedImage.h"

namespace zx::testing {

// The built ZANDREX.EXE, when there is one.
std::optional<std::filesystem::path> BuiltIssueFile();

// A source picture of the issue: "title", "main", "watermark", "farewell1", "farewell2".
png::IndexedImage SourcePicture(const std::string& name);

// main.png with the watermark and the caption, as the reader composes it.
png::IndexedImage SourceMainScreen();

}  // namespace zx::testing
