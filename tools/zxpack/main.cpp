// zxpack: builds the DataArea and the reader's tables from the issue's
// sources, joins the linked DOS program and the DataArea into ZANDREX.EXE,
// and checks or takes apart an issue file.

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ExeWriter.h"
#include "IssueBuild.h"
#include "IssueChecker.h"
#include "IssueExtract.h"
#include "OutputFiles.h"
#include "TablesWriter.h"
#include "data/DataAreaLayout.h"

namespace {

using namespace zx::pack;

constexpr const char* Usage =
    "usage:\n"
    "  zxpack [--issue DIR] [--draft] --data-area FILE --tables FILE\n"
    "      build the DataArea and IssueTables.cpp from the sources in DIR (default: issue)\n"
    "  zxpack [--issue DIR] --base-header FILE\n"
    "      write the header that gives the reader the manifest's data-area-base\n"
    "  zxpack [--issue DIR] --program ELF --data-area FILE --exe FILE\n"
    "      write ZANDREX.EXE: the linked DOS program's MZ header and image, padded\n"
    "      to the manifest's data-area-base, then the DataArea\n"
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

struct CommandLine {
    enum class Mode { Build, Header, Link, Check, Extract, Help } mode = Mode::Build;
    BuildOptions options;
    std::string exe;
    std::string tables;
    std::string dataArea;
    std::string baseHeader;
    std::string program;
    std::string file;
    std::string outDir;
};

bool Parse(int argc, char** argv, CommandLine& command) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto arg = args[i];
        const auto next = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                std::cerr << "zxpack: " << arg << " needs a value\n";
                return false;
            }
            into = std::string(args[++i]);
            return true;
        };
        std::string value;
        if (arg == "--help" || arg == "-h") {
            command.mode = CommandLine::Mode::Help;
        } else if (arg == "--draft") {
            command.options.draft = true;
        } else if (arg == "--issue") {
            if (!next(value)) {
                return false;
            }
            command.options.issueDir = value;
        } else if (arg == "--exe") {
            if (!next(command.exe)) {
                return false;
            }
        } else if (arg == "--tables") {
            if (!next(command.tables)) {
                return false;
            }
        } else if (arg == "--data-area") {
            if (!next(command.dataArea)) {
                return false;
            }
        } else if (arg == "--base-header") {
            command.mode = CommandLine::Mode::Header;
            if (!next(command.baseHeader)) {
                return false;
            }
        } else if (arg == "--program") {
            command.mode = CommandLine::Mode::Link;
            if (!next(command.program)) {
                return false;
            }
        } else if (arg == "--check") {
            command.mode = CommandLine::Mode::Check;
            if (!next(command.file)) {
                return false;
            }
        } else if (arg == "--extract") {
            command.mode = CommandLine::Mode::Extract;
            if (!next(command.file) || !next(command.outDir)) {
                return false;
            }
        } else {
            std::cerr << "zxpack: unknown argument '" << arg << "'\n";
            return false;
        }
    }
    if (command.mode == CommandLine::Mode::Build &&
        (command.dataArea.empty() || command.tables.empty())) {
        std::cerr << "zxpack: a build needs --data-area and --tables\n";
        return false;
    }
    if (command.mode == CommandLine::Mode::Link &&
        (command.dataArea.empty() || command.exe.empty())) {
        std::cerr << "zxpack: joining the program needs --data-area and --exe\n";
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
    if (!WriteOutputs(
            {{command.dataArea, build.dataArea}, {command.tables, {source.begin(), source.end()}}},
            error)) {
        diagnostics.Error(error);
        return Finish(diagnostics, "nothing written");
    }
    std::cout << "Wrote " << command.dataArea << " (" << build.dataArea.size() << " bytes) and "
              << command.tables << '\n';
    return Finish(diagnostics, "");
}

int Header(const CommandLine& command) {
    Diagnostics diagnostics;
    const auto manifest = ReadManifest(command.options.issueDir / "manifest.txt", diagnostics);
    if (!manifest) {
        return Finish(diagnostics, "nothing written");
    }
    const auto source = DataAreaBaseSource(manifest->dataAreaBase);
    std::string error;
    if (!WriteOutputs({{command.baseHeader, {source.begin(), source.end()}}}, error)) {
        diagnostics.Error(error);
        return Finish(diagnostics, "nothing written");
    }
    return Finish(diagnostics, "");
}

int Link(const CommandLine& command) {
    Diagnostics diagnostics;
    const auto manifest = ReadManifest(command.options.issueDir / "manifest.txt", diagnostics);
    std::vector<std::uint8_t> elf;
    std::vector<std::uint8_t> dataArea;
    if (!manifest) {
        return Finish(diagnostics, "nothing written");
    }
    if (!ReadFile(command.program, elf)) {
        diagnostics.Error(command.program + ": cannot read");
    } else if (!ReadFile(command.dataArea, dataArea)) {
        diagnostics.Error(command.dataArea + ": cannot read");
    } else if (dataArea.size() != zx::data::DataAreaSize) {
        diagnostics.Error(Cat(command.dataArea, ": ", dataArea.size(), " bytes, a DataArea has ",
                              zx::data::DataAreaSize));
    }
    if (diagnostics.Failed()) {
        return Finish(diagnostics, "nothing written");
    }
    DosProgram program;
    std::vector<std::uint8_t> file;
    std::string why;
    if (!ReadDosProgram(elf, program, why) ||
        !ExecutablePart(program, manifest->dataAreaBase, file, why)) {
        diagnostics.Error(Cat(command.program, ": ", why));
        return Finish(diagnostics, "nothing written");
    }
    file.insert(file.end(), dataArea.begin(), dataArea.end());
    std::string error;
    if (!WriteOutputs({{command.exe, file}}, error)) {
        diagnostics.Error(error);
        return Finish(diagnostics, "nothing written");
    }
    std::cout << "Wrote " << command.exe << ": program image " << program.image.size()
              << " bytes (code and data) padded to data-area-base " << manifest->dataAreaBase
              << ", then the DataArea, " << file.size() << " bytes\n";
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
        const bool same = std::equal(build.dataArea.begin(), build.dataArea.end(),
                                     file.begin() + build.manifest.dataAreaBase);
        std::cout << (same ? ", its DataArea identical to a fresh build of "
                           : ", its DataArea with other content than a fresh build of ")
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
    CommandLine command;
    if (!Parse(argc, argv, command)) {
        std::cerr << Usage;
        return 2;
    }
    switch (command.mode) {
        case CommandLine::Mode::Help:
            std::cout << Usage;
            return 0;
        case CommandLine::Mode::Check:
            return Check(command);
        case CommandLine::Mode::Extract:
            return Extract(command);
        case CommandLine::Mode::Header:
            return Header(command);
        case CommandLine::Mode::Link:
            return Link(command);
        case CommandLine::Mode::Build:
            break;
    }
    return Build(command);
}
