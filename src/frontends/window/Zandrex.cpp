// zandrex: the reader in a window, on the issue named on the command line
// or, without one, on the one in the current directory or the installed one
// (frontends/shared/IssuePlace.h).

#include <iostream>
#include <string>

#include "app/Reader.h"
#include "cli/CommandLine.h"
#include "frontends/shared/IssuePlace.h"
#include "frontends/window/Window.h"

namespace {

constexpr const char* Usage =
    "usage: zandrex [ISSUE]   zandrex --help | --version\n"
    "  the reader in a window; ISSUE is a folder holding ZANDREX.EXE or the issue file\n"
    "  itself (default: ZANDREX.EXE here, else the installed issue). Saved articles go\n"
    "  to the issue's folder when it can be written, else to the user's folder, made at\n"
    "  the first save. Exit status 0; 1 when the issue cannot be found, there is no\n"
    "  display, or the reader ended on a fatal message; 2 on a wrong command line.\n";

}  // namespace

int main(int argc, char** argv) {
    const zx::cli::CommandLine line = zx::cli::Parse(argc, argv, {});
    if (const auto status = zx::cli::HelpOrError(line, "zandrex", Usage, std::cout, std::cerr)) {
        return *status;
    }
    std::string issue;
    for (const zx::cli::Argument& arg : line.arguments) {
        if (!issue.empty() || arg.values[0].empty()) {
            return zx::cli::BadUsage(std::cerr, "zandrex",
                                     issue.empty() ? "the issue's name is empty" : "one issue only",
                                     Usage);
        }
        issue = arg.values[0];
    }
    zx::window::WindowSettings settings;
    // The user's folder is made only when something is saved in it.
    if (!zx::frontend::LookUpIssue({issue, {}, zx::frontend::UserFolderMade::AtFirstSave},
                                   settings.host, settings.pc, "zandrex", std::cerr)) {
        return 1;
    }
    return zx::window::RunInWindow([](zx::Platform& pc) { zx::app::RunReader(pc); }, settings);
}
