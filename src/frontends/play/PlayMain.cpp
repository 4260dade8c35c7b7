#include "frontends/play/PlayMain.h"

#include <algorithm>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "cli/CommandLine.h"
#include "frontends/play/PlayOptions.h"
#include "frontends/shared/IssuePlace.h"

namespace zx::play {

namespace {

// The usage around the options' lines.
constexpr const char* UsageHead =
    "usage: zandrex-play [OPTIONS] [--issue ISSUE] SCRIPT   (SCRIPT a file, or - for standard "
    "input)\n"
    "       zandrex-play --help | --version\n"
    "options:\n";
constexpr const char* UsageTail =
    "SERVICE: one of open create read write close seek delete rename (the DOS file\n"
    "services), xms-check (the driver is not found), xms-version xms-alloc xms-free xms-move.\n"
    "ISSUE: a folder holding ZANDREX.EXE or the issue file (default: ZANDREX.EXE here, else\n"
    "the installed issue); saves go to its folder when it can be written, else to the user's.\n";

// The exit statuses of help and of a bad command line are the runner's own.
static_assert(cli::HelpStatus == RunFinished && cli::BadUsageStatus == RunBadUsage);

}  // namespace

int PlayMain(int argc, const char* const* argv, const Program& program, std::istream& in,
             std::ostream& out, std::ostream& err, const frontend::HostPlaces& host) {
    const std::span<const PlayOption> options = PlayOptions();
    const std::string usage = UsageHead + OptionsHelp(options) + UsageTail;
    const cli::CommandLine line = cli::Parse(argc, argv, CommandLineOptions(options));
    if (const auto status = cli::HelpOrError(line, "zandrex-play", usage, out, err)) {
        return *status;
    }
    const auto bad = [&err, &usage](std::string_view message) {
        return cli::BadUsage(err, "zandrex-play", message, usage);
    };

    PlayRequest request;
    std::string scriptName;
    for (const cli::Argument& arg : line.arguments) {
        if (arg.option.empty()) {
            if (!scriptName.empty()) {
                return bad("one script only");
            }
            scriptName = arg.values[0];
            continue;
        }
        const auto option =
            std::find_if(options.begin(), options.end(),
                         [&arg](const PlayOption& o) { return o.name == arg.option; });
        if (!option->set(arg.values, request)) {
            return bad(option->error);
        }
    }
    if (scriptName.empty()) {
        return bad("no script given");
    }

    Script script;
    ScriptError error;
    bool parsed = false;
    if (scriptName == "-") {
        parsed = ParseScript(in, script, error);
    } else {
        std::ifstream file(scriptName);
        if (!file) {
            err << "zandrex-play: cannot read the script " << scriptName << "\n";
            return RunBadUsage;
        }
        parsed = ParseScript(file, script, error);
    }
    if (!parsed) {
        err << "zandrex-play: " << scriptName << ":" << error.line << ": " << error.message << "\n";
        return RunBadUsage;
    }
    if (!frontend::LookUpIssue({request.issue, {}, frontend::UserFolderMade::WhenChosen}, host,
                               request.settings.pc, "zandrex-play", err)) {
        return RunFailed;
    }
    request.settings.outputDirectory = host.currentDirectory;
    return RunScript(script, request.settings, program, out, err);
}

}  // namespace zx::play
