#pragma once

// `zxpack new`: a new issue's folder that checks, packs and builds as it
// stands. Its manifest has the editor's title and the program's file name;
// its contents page and two articles explain the markup; its pictures keep
// every rule the packer checks; its font is the reader's. The same options
// give the same bytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Diagnostics.h"

namespace zx::pack {

inline constexpr std::string_view DefaultTitle = "NEWZINE #1";
inline constexpr std::string_view DefaultProgramFile = "ISSUE.EXE";

struct NewIssueOptions {
    std::string title{DefaultTitle};
    // Empty: derived from the title (ProgramFileFor).
    std::string programFile;
};

// The program's file name a title gives: its first run of letters and
// digits, in capitals and cut to 8, with ".EXE"; DefaultProgramFile where the
// title has none.
std::string ProgramFileFor(std::string_view title);

struct NewIssueFile {
    std::filesystem::path path;  // within the issue's folder
    std::vector<std::uint8_t> bytes;
};

// The folder's files; nothing, with the manifest's messages, where the
// options make no sound manifest (a title or file name the reader cannot
// show or open).
std::optional<std::vector<NewIssueFile>> NewIssueFiles(const NewIssueOptions& options,
                                                       Diagnostics& diagnostics);

// Writes the files as a new folder `dir`, whole or not at all. A `dir` that
// exists and holds anything is refused: an editor's files are never
// overwritten. False, with `error`, when nothing was written.
bool WriteNewIssue(const std::filesystem::path& dir, const std::vector<NewIssueFile>& files,
                   std::string& error);

}  // namespace zx::pack
