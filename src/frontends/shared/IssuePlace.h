#pragma once

// Where a front-end finds the issue file and where the files the program
// saves go. The program opens "ZANDREX.EXE" in its current directory; the
// front-end hands the virtual PC the issue file for that name
// (VirtualPcOptions::issueFile) and the save folder as the current directory,
// as a DOS emulator mounts a folder.
//
// The issue: the one named on the command line (a folder holding
// ZANDREX.EXE, or the file itself under any name); without one, ZANDREX.EXE
// in the current directory, else the installed issue
// (<executable's folder>/../share/zandrex/ZANDREX.EXE, so a moved install
// finds its own), else the build tree's (<executable's folder>/issue).
//
// The saves: the issue's folder when it can be written, else the user's
// folder, made when it is chosen: zandrex in the XDG documents folder
// (user-dirs.dirs), else $XDG_DATA_HOME/zandrex, else
// ~/.local/share/zandrex.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace zx::frontend {

// What the places depend on, from the host; tests make their own.
struct HostPlaces {
    std::filesystem::path currentDirectory;
    std::filesystem::path executableDirectory;  // empty: not known
    // HOME, XDG_CONFIG_HOME, XDG_DATA_HOME where they are set and not empty.
    std::map<std::string, std::string> environment;

    // The running process's: its working directory, the folder of
    // /proc/self/exe, its environment (HOME from the password file if unset).
    static HostPlaces OfProcess();
};

struct IssuePlace {
    std::filesystem::path issueFile;      // absolute, links resolved
    std::filesystem::path saveDirectory;  // absolute
    bool userFolder = false;              // the saves go to the user's folder
    std::string warning;                  // why the user's folder could not be made; empty: made
};

// The issue file that `given` names (empty: none given, look in the usual
// places); nothing, with `error` a one-line reason, when there is none or it
// cannot be read.
std::optional<std::filesystem::path> FindIssue(const std::string& given, const HostPlaces& host,
                                               std::string& error);

// The user's folder for saved articles.
std::filesystem::path UserSaveFolder(const HostPlaces& host);

// FindIssue, then the save folder; the user's folder is made here when it
// is the one.
std::optional<IssuePlace> PlaceIssue(const std::string& given, const HostPlaces& host,
                                     std::string& error);

}  // namespace zx::frontend
