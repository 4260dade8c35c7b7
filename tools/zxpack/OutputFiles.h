#pragma once

// Writes a set of output files all or nothing: each goes to a temporary file
// beside its target first, and only when all are written are they renamed
// into place. A failed run leaves no half-written output behind.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zx::pack {

struct OutputFile {
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
};

bool WriteOutputs(const std::vector<OutputFile>& files, std::string& error);

}  // namespace zx::pack
