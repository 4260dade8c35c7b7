#pragma once

// Helpers for running the reader on damaged and hostile issue files: the
// built issue's bytes, a reading session as keys, and what a run may leave
// in its directory.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Files.h"
#include "machine/VirtualPc.h"

namespace zx::testing {

// The built issue file's bytes; throws std::runtime_error while the issue
// isn't built, so every test that needs it fails.
const std::vector<std::uint8_t>& BuiltIssueBytes();

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Keys for a whole session: past the start screen and the title, down to
// article 4, opened, paged, saved, left, then on to article 17, opened, to
// its end, saved, left, and out through both farewell pictures. With no
// browsing, the spare keys go to the key waits and the run still ends.
std::vector<std::uint8_t> SessionKeys();

// Files a run left in `directory` other than the issue file that must not
// be there: anything not named CIKK_0nn.ZX1 for an article nn of 01 to 58,
// and any CIKK file shorter or longer than its article's save length.
std::vector<std::string> UnexpectedFiles(const std::filesystem::path& directory);

// The 80x25 text screen as one string.
std::string TextScreen(const machine::VirtualPc& pc);

}  // namespace zx::testing
