// zxpack: builds ZANDREX.EXE and the reader's tables from the issue's
// sources, and checks or takes apart an issue file.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "IssueBuild.h"
#include "IssueChecker.h"
#include "IssueExtract.h"
#include "OutputFiles.h"
#include "TablesWriter.h"
#include "cli/CommandLine.h"

namespace {

using namespace zx::pack;

constexpr const char* Usage =
    "usage:\n"
    "  zxpack [--issue DIR] [--draft] --exe FILE --tables FILE\n"
    "      build ZANDREX.EXE and IssueTables.cpp from the sources in DIR (default: issue)\n"
    "  zxpack --check FILE [--issue DIR] [--draft]\n"
    "      check an issue file against the tables and manifest the sources in DIR give\n"
    "  zxpack --extract FILE OUTDIR [--issue DIR]\n"
    "      write the five PCX files and the 58 articles, descrambled, to OUTDIR\n"
    "  zxpack --help\n"
    "\n"
    "  --draft   fill missing sources with stand-ins (blank articles and pictures,\n"
    "            empty glyphs, spacer and placeholder contents lines), with a warning\n"
    "            for each; without it a missing source is an error.\n"
    "\n"
    "The build prints a report: per article and page, the bytes of text and of\n"
    "padding. Pages padded by more than 10% get a warning. Exit code 0 on success,\n"
    "1 on errors, 2 on a wrong command line.\n";

constexpr zx::cli::Option Options[] = {
    {"--draft", 0}, {"--issue", 1}, {"--exe", 1}, {"--tables", 1}, {"--check", 1}, {"--extract", 2},
};

struct CommandLine {
    enum class Mode { Build, Check, Extract } mode = Mode::Build;
    BuildOptions options;
    std::string exe;
    std::string tables;
    std::string file;
    std::string outDir;
};

// The command from the parsed options; false with `error` where they do not
// make one.
bool Command(const zx::cli::CommandLine& line, CommandLine& command, std::string& error) {
    for (const auto& arg : line.arguments) {
        const auto option = arg.option;
        if (option.empty()) {
            error = "unknown argument '" + arg.values[0] + "'";
            return false;
        }
        if (option == "--draft") {
            command.options.draft = true;
        } else if (option == "--issue") {
            command.options.issueDir = arg.values[0];
        } else if (option == "--exe") {
            command.exe = arg.values[0];
        } else if (option == "--tables") {
            command.tables = arg.values[0];
        } else if (option == "--check") {
            command.mode = CommandLine::Mode::Check;
            command.file = arg.values[0];
        } else if (option == "--extract") {
            command.mode = CommandLine::Mode::Extract;
            command.file = arg.values[0];
            command.outDir = arg.values[1];
        }
    }
    if (command.mode == CommandLine::Mode::Build &&
        (command.exe.empty() || command.tables.empty())) {
        error = "a build needs --exe and --tables";
        return false;
    }
    return true;
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

int Finish(const Diagnostics& diagnostics, const char* failure) {
    diagnostics.Print(std::cerr);
    if (diagnostics.Failed()) {
        std::cerr << "zxpack: " << failure << " (" << diagnostics.Errors().size() << " errors)\n";
        return 1;
    }
    return 0;
}

int Build(const CommandLine& command) {
    Diagnostics diagnostics;
    IssueBuild build;
    if (!BuildIssue(command.options, build, diagnostics)) {
        return Finish(diagnostics, "nothing written");
    }
    PrintReport(build, std::cout);
    const auto source = TablesSource(build.tables);
    std::string error;
    if (!WriteOutputs({{command.exe, build.file}, {command.tables, {source.begin(), source.end()}}},
                      error)) {
        diagnostics.Error(error);
        return Finish(diagnostics, "nothing written");
    }
    std::cout << "Wrote " << command.exe << " (" << build.file.size() << " bytes) and "
              << command.tables << '\n';
    return Finish(diagnostics, "");
}

int Check(const CommandLine& command) {
    Diagnostics diagnostics;
    std::vector<std::uint8_t> file;
    if (!ReadFile(command.file, file)) {
        diagnostics.Error(command.file + ": cannot read");
        return Finish(diagnostics, "check failed");
    }
    IssueBuild build;
    if (!BuildIssue(command.options, build, diagnostics)) {
        return Finish(diagnostics, "cannot build the tables to check against");
    }
    // The stand-ins' warnings belong to the rebuild, not to the file.
    Diagnostics check;
    if (CheckIssueFile(file, build.manifest, build.tables, check)) {
        std::cout << command.file << ": a sound issue file";
        std::cout << (file == build.file ? ", identical to a fresh build of "
                                         : ", with other content than a fresh build of ")
                  << command.options.issueDir.string() << '\n';
    }
    return Finish(check, "check failed");
}

int Extract(const CommandLine& command) {
    Diagnostics diagnostics;
    std::vector<std::uint8_t> file;
    if (!ReadFile(command.file, file)) {
        diagnostics.Error(command.file + ": cannot read");
        return Finish(diagnostics, "extract failed");
    }
    const auto manifest = ReadManifest(command.options.issueDir / "manifest.txt", diagnostics);
    if (!manifest || !ExtractIssue(file, *manifest, command.outDir, diagnostics)) {
        return Finish(diagnostics, "extract failed");
    }
    std::cout << "Wrote 5 pictures and " << manifest->articles.size() << " articles to "
              << command.outDir << '\n';
    return Finish(diagnostics, "");
}

}  // namespace

int main(int argc, char** argv) {
    const auto line = zx::cli::Parse(argc, argv, Options);
    if (const auto status = zx::cli::HelpOrError(line, "zxpack", Usage, std::cout, std::cerr)) {
        return *status;
    }
    CommandLine command;
    std::string error;
    if (!Command(line, command, error)) {
        return zx::cli::BadUsage(std::cerr, "zxpack", error, Usage);
    }
    switch (command.mode) {
        case CommandLine::Mode::Check:
            return Check(command);
        case CommandLine::Mode::Extract:
            return Extract(command);
        case CommandLine::Mode::Build:
            break;
    }
    return Build(command);
}
