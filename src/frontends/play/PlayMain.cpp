#include "frontends/play/PlayMain.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "cli/CommandLine.h"
#include "frontends/shared/IssuePlace.h"

namespace zx::play {

namespace {

constexpr const char* Usage =
    "usage: zandrex-play [OPTIONS] [--issue ISSUE] SCRIPT   (SCRIPT a file, or - for standard "
    "input)\n"
    "       zandrex-play --help | --version\n"
    "options: --no-mouse --mouse-vector null|iret --no-xms --xms-version HEX --no-vesa\n"
    "         --granularity KB --fail-xms-alloc --fail-xms-move N --fail-create --short-write N\n"
    "         --silent-short-write N --fail-rename N --fail-delete N --fail SERVICE N[+]\n"
    "         --trace FILE\n"
    "SERVICE: open create read write close seek delete rename xms-check xms-version\n"
    "xms-alloc xms-free xms-move; its Nth call fails (N+: and every call after it).\n"
    "ISSUE: a folder holding ZANDREX.EXE or the issue file (default: ZANDREX.EXE here, else\n"
    "the installed issue); saves go to its folder when it can be written, else to the user's.\n";

constexpr cli::Option Options[] = {
    {"--no-mouse", 0},    {"--no-xms", 0},      {"--no-vesa", 0},      {"--fail-xms-alloc", 0},
    {"--fail-create", 0}, {"--xms-version", 1}, {"--granularity", 1},  {"--fail-xms-move", 1},
    {"--short-write", 1}, {"--trace", 1},       {"--issue", 1},        {"--silent-short-write", 1},
    {"--fail-rename", 1}, {"--fail-delete", 1}, {"--mouse-vector", 1}, {"--fail", 2},
};

// The exit statuses of help and of a bad command line are the runner's own.
static_assert(cli::HelpStatus == RunFinished && cli::BadUsageStatus == RunBadUsage);

// An option's value as a number within `max`; in base 16 with an optional 0x
// in front or h behind.
std::optional<unsigned long> Number(std::string text, int base, unsigned long max) {
    if (base == 16) {
        if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) {
            text = text.substr(2);
        } else if (!text.empty() && (text.back() == 'h' || text.back() == 'H')) {
            text.pop_back();
        }
    }
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || failure != std::errc() || stop != end || value > max) {
        return std::nullopt;
    }
    return value;
}

// A --fail option's service and call: "read" "3", or "create" "1+" for
// the first call and every one after it.
std::optional<machine::ServiceFailure> Failure(const std::string& service, std::string call) {
    const auto named = machine::ServiceNamed(service);
    const bool andLater = !call.empty() && call.back() == '+';
    if (andLater) {
        call.pop_back();
    }
    const auto n = Number(call, 10, 0xFFFFFFFF);
    if (!named || !n || *n == 0) {
        return std::nullopt;
    }
    return machine::ServiceFailure{*named, static_cast<unsigned>(*n), andLater};
}

}  // namespace

int PlayMain(int argc, const char* const* argv, const Program& program, std::istream& in,
             std::ostream& out, std::ostream& err, const frontend::HostPlaces& host) {
    const cli::CommandLine line = cli::Parse(argc, argv, Options);
    if (const auto status = cli::HelpOrError(line, "zandrex-play", Usage, out, err)) {
        return *status;
    }
    const auto bad = [&err](const std::string& message) {
        return cli::BadUsage(err, "zandrex-play", message, Usage);
    };

    RunSettings settings;
    std::string scriptName;
    std::string issue;
    for (const cli::Argument& arg : line.arguments) {
        const std::string_view option = arg.option;
        if (option.empty()) {
            if (!scriptName.empty()) {
                return bad("one script only");
            }
            scriptName = arg.values[0];
        } else if (option == "--no-mouse") {
            settings.pc.mouse = false;
        } else if (option == "--mouse-vector") {
            if (arg.values[0] == "null") {
                settings.pc.mouseVector = machine::MouseVector::Null;
            } else if (arg.values[0] == "iret") {
                settings.pc.mouseVector = machine::MouseVector::Iret;
            } else {
                return bad("--mouse-vector takes null or iret");
            }
        } else if (option == "--no-xms") {
            settings.pc.xms = false;
        } else if (option == "--no-vesa") {
            settings.pc.vesa = false;
        } else if (option == "--fail-xms-alloc") {
            settings.pc.failures.push_back({machine::Service::XmsAllocate, 1, true});
        } else if (option == "--fail-create") {
            settings.pc.failures.push_back({machine::Service::Create, 1, true});
        } else if (option == "--fail") {
            const auto failure = Failure(arg.values[0], arg.values[1]);
            if (!failure) {
                return bad("--fail takes a service (see below) and a call number from 1");
            }
            settings.pc.failures.push_back(*failure);
        } else if (option == "--xms-version") {
            const auto version = Number(arg.values[0], 16, 0xFFFF);
            if (!version) {
                return bad("--xms-version takes a hexadecimal version such as 0300");
            }
            settings.pc.xmsVersion = static_cast<std::uint16_t>(*version);
        } else if (option == "--granularity") {
            const auto kb = Number(arg.values[0], 10, 0xFFFF);
            if (!kb) {
                return bad("--granularity takes a number of kilobytes");
            }
            settings.pc.granularityKb = static_cast<std::uint16_t>(*kb);
        } else if (option == "--fail-xms-move") {
            const auto n = Number(arg.values[0], 10, 0xFFFFFFFF);
            if (!n || *n == 0) {
                return bad("--fail-xms-move takes a move number from 1");
            }
            settings.pc.failures.push_back({machine::Service::XmsMove, static_cast<unsigned>(*n)});
        } else if (option == "--short-write") {
            const auto n = Number(arg.values[0], 10, 0xFFFF);
            if (!n) {
                return bad("--short-write takes a number of bytes");
            }
            settings.pc.shortWriteBytes = static_cast<int>(*n);
        } else if (option == "--silent-short-write") {
            const auto n = Number(arg.values[0], 10, 0xFFFF);
            if (!n) {
                return bad("--silent-short-write takes a number of bytes");
            }
            settings.pc.shortWriteBytes = static_cast<int>(*n);
            settings.pc.shortWriteReportsWhole = true;
        } else if (option == "--fail-rename" || option == "--fail-delete") {
            const auto n = Number(arg.values[0], 10, 0xFFFFFFFF);
            if (!n || *n == 0) {
                return bad(std::string(option) + " takes a call number from 1");
            }
            settings.pc.failures.push_back(
                {option == "--fail-rename" ? machine::Service::Rename : machine::Service::Delete,
                 static_cast<unsigned>(*n)});
        } else if (option == "--trace") {
            settings.traceFile = arg.values[0];
        } else if (option == "--issue") {
            if (arg.values[0].empty()) {
                return bad("--issue takes a folder or a file");
            }
            issue = arg.values[0];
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
    std::string placeError;
    const auto place = frontend::PlaceIssue(issue, host, placeError);
    if (!place) {
        err << "zandrex-play: " << placeError << "\n";
        return RunFailed;
    }
    if (!place->warning.empty()) {
        err << "zandrex-play: " << place->warning << "\n";
    }
    settings.pc.directory = place->saveDirectory;
    settings.pc.issueFile = place->issueFile;
    settings.outputDirectory = host.currentDirectory;
    return RunScript(script, settings, program, out, err);
}

}  // namespace zx::play
