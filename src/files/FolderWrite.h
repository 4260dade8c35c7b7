#pragma once

// A folder of output written whole or not at all. The files are written into
// a new temporary folder beside the target; only when all of them are there
// does the result take the target's place, in one rename, so a failure at any
// point leaves the target as it was and removes the temporary folder.
//
// The target may already exist: a folder of earlier output (nothing in it
// but regular files with one of the given extensions, or nothing at all)
// keeps its files, the new ones laid over them: the temporary folder gets a
// copy of them first, then the new files, and the two folders change places
// in one atomic exchange before the old one is removed. A folder holding
// anything else is refused as it stands: what else might go or stay is not
// the tool's to guess.

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace zx::files {

// Fills the folder it is given; false, with `error`, when it cannot.
using FolderFiller = std::function<bool(const std::filesystem::path& folder, std::string& error)>;

// False, with `error` (the reason, without the target's name), when nothing
// was written.
bool WriteFolder(const std::filesystem::path& target, std::span<const std::string_view> extensions,
                 const FolderFiller& fill, std::string& error);

}  // namespace zx::files
