#pragma once

// The issue as built: the packed ZANDREX.EXE and the source pictures it was
// packed from. A test that needs the built issue fails while it is missing:
// the build packs it, so its absence is a fault, not a reason to skip.

#include <filesystem>
#include <string>

#include "png/IndexedImage.h"

namespace zx::testing {

// The built ZANDREX.EXE; throws std::runtime_error naming it when it is not there.
std::filesystem::path BuiltIssueFile();

// A source picture of the issue: "title", "main", "watermark", "farewell1", "farewell2".
png::IndexedImage SourcePicture(const std::string& name);

// main.png with the watermark and the caption, as the reader composes it.
png::IndexedImage SourceMainScreen();

}  // namespace zx::testing
