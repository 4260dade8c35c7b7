#pragma once

// Where a front-end finds the issue file and where the files the program
// saves go. The program opens its own file by the issue's program-file name
// ("ZANDREX.EXE", data::ProgramFileName) in its current directory; the
// front-end hands the virtual PC the issue file for that name
// (VirtualPcOptions::issueFile and issueDosName) and the save folder as the
// current directory, as a DOS emulator mounts a folder.
//
// The issue: the one named on the command line (a folder holding
// ZANDREX.EXE, or the file itself under any name); without one, ZANDREX.EXE
// in the current directory, else the installed issue
// (<executable's folder>/../share/zandrex/ZANDREX.EXE, so a moved install
// finds its own), else the build tree's (<executable's folder>/issue).
//
// The saves: the issue's folder when it can be written, else the user's
// folder: zandrex in the XDG documents folder (user-dirs.dirs), else
// $XDG_DATA_HOME/zandrex, else ~/.local/share/zandrex. The front-end says
// whether that folder is made when it is chosen or left to the virtual PC
// to make at the first save (VirtualPcOptions::makeDirectory).

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "frontends/shared/HostPlaces.h"
#include "machine/VirtualPc.h"

namespace zx::frontend {

struct IssuePlace {
    std::filesystem::path issueFile;      // absolute, links resolved
    std::filesystem::path saveDirectory;  // absolute
    bool userFolder = false;              // the saves go to the user's folder
    // Why the user's folder could not be made when it was to be made at
    // once; empty otherwise.
    std::string warning;
};

enum class UserFolderMade { WhenChosen, AtFirstSave };

// The issue file that `given` names (empty: none given, look in the usual
// places); nothing, with `error` a one-line reason, when there is none or it
// cannot be read.
std::optional<std::filesystem::path> FindIssue(const std::string& given, const HostPlaces& host,
                                               std::string& error);

// The user's folder for saved articles.
std::filesystem::path UserSaveFolder(const HostPlaces& host);

// FindIssue, then the save folder; the user's folder, when it is the one,
// is made here if `made` says so.
std::optional<IssuePlace> PlaceIssue(const std::string& given, const HostPlaces& host,
                                     std::string& error,
                                     UserFolderMade made = UserFolderMade::WhenChosen);

// What a front-end asks of the issue lookup.
struct IssueRequest {
    std::string given;  // the issue named; empty: none, look in the usual places
    // Not empty: the host's own folder for the saves (a libretro front-end's
    // save folder), made at the first save; the issue's folder and the
    // user's are not looked at.
    std::filesystem::path saveFolder;
    UserFolderMade made = UserFolderMade::WhenChosen;
};

// The one issue lookup of every front-end: places the issue as above and
// sets `pc`'s issue file, save folder and whether the virtual PC makes that
// folder. False when there is no issue, the reason said on `err` as
// "program: reason"; a save folder that could not be made is said the same
// way, and the run goes on.
bool LookUpIssue(const IssueRequest& request, const HostPlaces& host, machine::VirtualPcOptions& pc,
                 std::string_view program, std::ostream& err);

// The one line that says the save folder could not be made, and why.
std::string SaveFolderWarning(const std::filesystem::path& folder, const std::error_code& failure);

}  // namespace zx::frontend
