#pragma once

// What the fuzz targets share: a scratch directory that lives as long as the
// fuzzing process (in memory where the host offers it), whole files written
// and listed there, and the built issue file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zx::fuzz {

// The process's scratch directory, made on first use.
const std::filesystem::path& ScratchDirectory();

// Empties the scratch directory.
void ClearScratchDirectory();

void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// The names of the entries in a directory, sorted.
std::vector<std::string> DirectoryEntries(const std::filesystem::path& directory);

// The built issue file, read once.
const std::vector<std::uint8_t>& IssueFileBytes();

}  // namespace zx::fuzz
