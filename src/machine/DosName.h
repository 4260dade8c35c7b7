#pragma once

// DOS file names as the reader passes them: bare 8.3 names in the current
// directory. Anything that could reach another directory (a path separator,
// a drive, "." or "..") or that DOS would not take is refused.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace zx::machine {

struct DosNameCheck {
    bool ok = false;
    DosError error = DosError::PathNotFound;
    std::string name;  // upper case, as DOS stores it
};

// `text` is read up to its NUL, but never more than 128 bytes.
DosNameCheck CheckDosName(const char* text);

// The host file in `folder` that the upper-case DOS name `dosName` stands
// for, as DOS matches names without regard to case: the entry of exactly
// that name, else the first alike in name order; none when no entry is.
std::optional<std::filesystem::path> HostFileFor(const std::filesystem::path& folder,
                                                 const std::string& dosName);

}  // namespace zx::machine
