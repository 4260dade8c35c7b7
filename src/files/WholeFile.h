#pragma once

// A file read or written whole. The read looks at what the name is before it
// reads: only a regular file is opened for reading (a folder, a named pipe or
// a device is refused by its type, so nothing waits on a pipe or reads an
// endless device), and one larger than the caller's limit is refused by its
// size before a byte is read. Failures come back as a few words of text;
// nothing is thrown.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace zx::files {

struct WholeFile {
    std::vector<std::uint8_t> bytes;
    // Why the file was not read, in a few words ("is a folder, not a file",
    // "cannot be opened: Permission denied"); empty when it was.
    std::string error;
    // The file is larger than the limit: `size` says how large it is (as far
    // as it was read, for a file that reports no size of its own).
    bool tooLarge = false;
    std::uintmax_t size = 0;

    bool ok() const { return error.empty(); }
};

// Reads at most `limit` bytes: the whole regular file `path`, or an error.
// A file that grows past the limit while it is read is refused as too large.
WholeFile ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit);

// Writes `bytes` to `path`, replacing what was there. False, with `error`
// naming the file and the reason, when it cannot be written whole.
bool WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string& error);
bool WriteWholeFile(const std::filesystem::path& path, std::string_view text, std::string& error);

}  // namespace zx::files
