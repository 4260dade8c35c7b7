// zxpack: builds the DataArea and the reader's tables from the issue's
// sources, joins the linked DOS program and the DataArea into ZANDREX.EXE,
// checks an issue's sources or an issue file, takes an issue file apart, and
// writes a new issue's folder.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ExeWriter.h"
#include "IssueBuild.h"
#include "IssueChecker.h"
#include "IssueExtract.h"
#include "IssueHeaders.h"
#include "NewIssue.h"
#include "OutputFiles.h"
#include "SourceFile.h"
#include "TablesWriter.h"
#include "cli/CommandLine.h"
#include "cli/Messages.h"
#include "files/WholeFile.h"

namespace {

using namespace zx::pack;
using zx::cli::OneLine;

// The largest linked DOS program read: its image is below 640 KB, and its
// ELF file with symbols a few times that.
constexpr std::uintmax_t ProgramFileLimit = 64u << 20;
// The largest DataArea read where the manifest leaves its size to the
// encoder: far more than five pictures and a blob of articles need.
constexpr std::uintmax_t DataAreaFileLimit = 64u << 20;

// Printed by HelpOrError and BadUsage. Nothing ties it to the Options table or to the parsing, so
// a new option needs an entry there, a branch in Command or NewCommand, and its line here.
constexpr const char* Usage =
    "usage:\n"
    "  zxpack [--issue DIR] [--draft] --data-area FILE --tables FILE\n"
    "      build the DataArea and IssueTables.cpp from the sources in DIR (default: issue)\n"
    "  zxpack [--issue DIR] [--draft] [--base-header FILE] [--layout-header FILE]\n"
    "         [--texts-header FILE]\n"
    "      write the headers that give the reader the manifest's data-area-base, the\n"
    "      issue's layout and counts, and its texts (each only where it changes)\n"
    "  zxpack [--issue DIR] --program ELF --data-area FILE --exe FILE\n"
    "      write ZANDREX.EXE: the linked DOS program's MZ header and image, padded\n"
    "      to the manifest's data-area-base, then the DataArea\n"
    "  zxpack new DIR [--title TITLE] [--program NAME.EXE]\n"
    "      write a new issue's folder DIR, which must not exist or be empty: a manifest\n"
    "      with TITLE (default \"NEWZINE #1\") and the program's file name (default:\n"
    "      from the title), a contents page and two articles on the markup, the\n"
    "      credits and closing text, the screen font and plain pictures that keep\n"
    "      every rule; it checks, packs and builds as it stands\n"
    "  zxpack --check DIR [--draft]\n"
    "      check an issue's sources in the folder DIR: every rule that fails, in every\n"
    "      file; nothing is written\n"
    "  zxpack --check FILE [--issue DIR] [--draft]\n"
    "      check an issue file against the tables and manifest the sources in DIR give\n"
    "      (with --issue, FILE is an issue file even where it names a folder)\n"
    "  zxpack --extract FILE OUTDIR [--issue DIR]\n"
    "      write the five PCX files and the articles, descrambled, to OUTDIR\n"
    "  zxpack --help | --version\n"
    "\n"
    "  --draft   fill missing sources with stand-ins (blank articles and pictures,\n"
    "            empty glyphs, spacer and placeholder contents lines), with a warning\n"
    "            for each; without it a missing source is an error.\n"
    "\n"
    "The build prints a report: per article and page, the bytes of text and of\n"
    "padding. Pages padded by more than 10% get a warning. Exit code 0 on success,\n"
    "1 on errors, 2 on a wrong command line.\n";

// What Command or NewCommand makes of the parsed arguments, and the one thing the modes' functions
// get. The mode says which fields count; a path left empty means that its option was not given.
struct CommandLine {
    // Build is the default because no option asks for it: a command line without a mode's option
    // is a build, and the check at the end of Command then asks for its two files.
    enum class Mode { Build, Header, Link, Check, CheckSources, Extract, New } mode = Mode::Build;
    BuildOptions options;
    NewIssueOptions newIssue;
    std::string exe;
    std::string tables;
    std::string dataArea;
    // These three header paths are independent of each other. Header makes the ones that are set,
    // and ChangedHeaders skips the empty ones.
    std::string baseHeader;
    std::string layoutHeader;
    std::string textsHeader;
    // The linked ELF file to join. The --program of zxpack new is a different thing, a file name
    // for the manifest, and goes to newIssue.programFile.
    std::string program;
    // The operand of --check, a file or a folder, or the first value of --extract.
    std::string file;
    // The second value of --extract, or the folder that zxpack new writes.
    std::string outDir;
};

// Each number is how many values follow the option. The parsing code indexes arg.values by it
// without looking at the size: --extract has 2, so values[1] is there, while --draft has 0 and its
// values must not be touched.
constexpr zx::cli::Option Options[] = {
    {"--draft", 0},     {"--issue", 1},       {"--exe", 1},           {"--tables", 1},
    {"--data-area", 1}, {"--base-header", 1}, {"--layout-header", 1}, {"--texts-header", 1},
    {"--program", 1},   {"--check", 1},       {"--extract", 2},       {"--title", 1},
};

// The error_code overload does not throw: a path that is missing or can't be looked at gives
// false. Such a --check operand is then taken for an issue file, and the failure is reported when
// that file is read.
bool IsFolder(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

// `zxpack new DIR [--title TITLE] [--program NAME.EXE]`: its own options.
bool NewCommand(const zx::cli::CommandLine& line, CommandLine& command, std::string& error) {
    command.mode = CommandLine::Mode::New;
    bool haveDir = false;
    // Argument 0 is the word "new" itself, which Command has matched.
    for (std::size_t i = 1; i < line.arguments.size(); ++i) {
        const auto& arg = line.arguments[i];
        // A bare word is the folder only once. In "zxpack new a b" the b finds haveDir set, falls
        // through to the last branch and is refused. A flag is used, not outDir.empty(), so an
        // empty DIR still counts as given.
        if (arg.option.empty() && !haveDir) {
            command.outDir = arg.values[0];
            haveDir = true;
        } else if (arg.option == "--title") {
            command.newIssue.title = arg.values[0];
        } else if (arg.option == "--program") {
            command.newIssue.programFile = arg.values[0];
        } else {
            // The value is named for a bare word and the option's own name otherwise, so "zxpack
            // new x --draft" complains of '--draft', which the shared Options table lets through
            // the parser.
            error = Cat("'", arg.option.empty() ? arg.values[0] : std::string(arg.option),
                        "' is not an argument of zxpack new");
            return false;
        }
    }
    if (!haveDir) {
        error = "zxpack new needs the folder to write";
    }
    return haveDir;
}

// The command from the parsed options; false with `error` where they do not
// make one.
bool Command(const zx::cli::CommandLine& line, CommandLine& command, std::string& error) {
    // "new" is a command only as the first argument. After an option, as in "--draft new x", it
    // reaches the loop below as a bare word and is refused as unknown.
    if (!line.arguments.empty() && line.arguments[0].option.empty() &&
        line.arguments[0].values[0] == "new") {
        return NewCommand(line, command, error);
    }
    bool issueGiven = false;
    for (const auto& arg : line.arguments) {
        const auto option = arg.option;
        if (option.empty()) {
            error = "unknown argument '" + arg.values[0] + "'";
            return false;
        }
        // --draft, --issue, --exe, --tables and --data-area leave the mode alone because they go
        // with more than one mode or only complete one: --data-area is an output of a build and an
        // input of joining. The other options accepted here choose the mode.
        if (option == "--draft") {
            command.options.draft = true;
        } else if (option == "--issue") {
            command.options.issueDir = arg.values[0];
            issueGiven = true;
        } else if (option == "--exe") {
            command.exe = arg.values[0];
        } else if (option == "--tables") {
            command.tables = arg.values[0];
        } else if (option == "--data-area") {
            command.dataArea = arg.values[0];
        } else if (option == "--base-header") {
            command.mode = CommandLine::Mode::Header;
            command.baseHeader = arg.values[0];
        } else if (option == "--layout-header") {
            command.mode = CommandLine::Mode::Header;
            command.layoutHeader = arg.values[0];
        } else if (option == "--texts-header") {
            command.mode = CommandLine::Mode::Header;
            command.textsHeader = arg.values[0];
        } else if (option == "--program") {
            command.mode = CommandLine::Mode::Link;
            command.program = arg.values[0];
        } else if (option == "--check") {
            command.mode = CommandLine::Mode::Check;
            command.file = arg.values[0];
        } else if (option == "--title") {
            // The table holds --title for zxpack new, so the parser accepts it anywhere. Without
            // this branch it would be ignored silently in the other modes.
            error = "--title belongs to zxpack new";
            return false;
        } else if (option == "--extract") {
            command.mode = CommandLine::Mode::Extract;
            command.file = arg.values[0];
            command.outDir = arg.values[1];
        }
    }
    // A folder to check, without the sources of an issue file named: the
    // folder is an issue's sources. With --issue it stands for an issue
    // file, and is refused as one.
    if (command.mode == CommandLine::Mode::Check && !issueGiven && IsFolder(command.file)) {
        command.mode = CommandLine::Mode::CheckSources;
    }
    // Also where a command line without any mode's option ends up, such as a lone "--draft". An
    // empty value, as in --tables "", counts as not given.
    if (command.mode == CommandLine::Mode::Build &&
        (command.dataArea.empty() || command.tables.empty())) {
        error = "a build needs --data-area and --tables";
        return false;
    }
    if (command.mode == CommandLine::Mode::Link &&
        (command.dataArea.empty() || command.exe.empty())) {
        error = "joining the program needs --data-area and --exe";
        return false;
    }
    return true;
}

// One line on standard error for a file the run cannot start on.
bool Refuse(const std::string& file, const std::string& why) {
    // Prints at once and leaves no trace in a Diagnostics. The constant false lets a reader
    // function end with "return Refuse(...)", and its caller must then return 1 itself, since
    // Finish would find no error to fail on.
    std::cerr << "zxpack: " << OneLine(file + ": " + why) << '\n';
    return false;
}

// A file the run needs, of at most `limit` bytes; refused as Refuse says.
bool ReadInput(const std::string& path, std::uintmax_t limit, std::vector<std::uint8_t>& bytes) {
    // On failure `bytes` is left as it was; it is replaced only by a file read whole.
    zx::files::WholeFile file = zx::files::ReadWholeFile(path, limit);
    if (!file.ok()) {
        return Refuse(path, file.error);
    }
    bytes = std::move(file.bytes);
    return true;
}

// An issue file: exactly as large as the manifest and the plan make one,
// which is known before the file is read.
bool ReadIssueFile(const std::string& path, const Manifest& manifest, const DataAreaPlan& plan,
                   std::vector<std::uint8_t>& bytes) {
    // The braces widen the base to size_t before the sum, so the addition is not done in a
    // narrower type. A base of 40000 and a DataArea of 300000 bytes expect a file of 340000.
    const std::size_t expected = std::size_t{manifest.dataAreaBase} + plan.dataAreaSize;
    // The expected size doubles as the read limit, so a file that is far too large is not loaded
    // only to be refused.
    zx::files::WholeFile file = zx::files::ReadWholeFile(path, expected);
    // A file that is too large passes this test on purpose: the comparison below refuses it with
    // both sizes in the message, just as it does one that is too short.
    if (!file.ok() && !file.tooLarge) {
        return Refuse(path, file.error);
    }
    if (file.size != expected) {
        return Refuse(path, Cat("has ", file.size, " bytes, an issue file has ", expected));
    }
    bytes = std::move(file.bytes);
    return true;
}

// The common end of a run: prints what was collected and turns it into the exit code. Only the
// recorded errors count, so a caller that has failed must have put an error into `diagnostics`
// first, or the run ends with 0. `failure` is used only when there are errors, which is why the
// callers that succeed pass "".
int Finish(const Diagnostics& diagnostics, const char* failure) {
    diagnostics.Print(std::cerr);
    if (diagnostics.Failed()) {
        std::cerr << "zxpack: " << failure << " (" << diagnostics.Errors().size() << " errors)\n";
        return 1;
    }
    return 0;
}

// The DataArea's plan: the manifest's where it fixes every size and length,
// else a build's, whose encoder gives the pictures' sizes and whose articles'
// text gives the lengths the manifest leaves open (filled in `manifest`).
std::optional<DataAreaPlan> PlanOfIssue(const BuildOptions& options, Manifest& manifest,
                                        Diagnostics& diagnostics) {
    // The cheap way: with every size and length fixed, no article or picture has to be read, and
    // `manifest` stays as it is.
    if (auto plan = FixedPlan(manifest)) {
        return plan;
    }
    IssueBuild build;
    if (!BuildIssue(options, build, diagnostics)) {
        return std::nullopt;
    }
    // The caller's manifest is replaced by the build's, so that it has the lengths that go with
    // the returned plan. Using the old one with this plan would mix open lengths with settled
    // ones.
    manifest = build.manifest;
    return build.tables.layout;
}

// Makes both outputs in memory before either is written, so a source error leaves the files of the
// last build alone.
int Build(const CommandLine& command) {
    Diagnostics diagnostics;
    IssueBuild build;
    if (!BuildIssue(command.options, build, diagnostics)) {
        return Finish(diagnostics, "nothing written");
    }
    PrintReport(build, std::cout);
    const auto source = TablesSource(build.tables);
    std::string error;
    // The DataArea and the tables describe each other and go out in one call. The tables' text is
    // copied into bytes, the form WriteOutputs takes for each file.
    if (!WriteOutputs(
            {{command.dataArea, build.dataArea}, {command.tables, {source.begin(), source.end()}}},
            error)) {
        diagnostics.Error(error);
        return Finish(diagnostics, "nothing written");
    }
    std::cout << "Wrote " << OneLine(command.dataArea) << " (" << build.dataArea.size()
              << " bytes) and " << OneLine(command.tables) << '\n';
    return Finish(diagnostics, "");
}

// A generated header is rewritten only where its text changes, so that what
// includes it is compiled again only then.
std::vector<OutputFile> ChangedHeaders(
    const std::vector<std::pair<std::string, std::string>>& headers) {
    std::vector<OutputFile> changed;
    for (const auto& [path, text] : headers) {
        if (path.empty()) {
            continue;
        }
        const auto old = ReadTextFile(path);
        // A header that is missing or can't be read counts as changed. The comparison is of every
        // byte, so a difference in line ends alone rewrites the file too.
        if (!old || *old != text) {
            changed.push_back({path, {text.begin(), text.end()}});
        }
    }
    return changed;
}

// Makes the headers the reader is compiled with. The base and the texts need the manifest alone;
// only the layout may need a whole build, when the manifest leaves sizes or lengths open.
int Header(const CommandLine& command) {
    Diagnostics diagnostics;
    auto manifest = ReadManifest(command.options.issueDir / "manifest.txt", diagnostics);
    if (!manifest) {
        return Finish(diagnostics, "nothing written");
    }
    std::string layout;
    // The plan is worked out only on request, so that --base-header or --texts-header alone works
    // without the articles and pictures being read. `layout` then stays empty, and its empty path
    // keeps it from being written.
    if (!command.layoutHeader.empty()) {
        const auto plan = PlanOfIssue(command.options, *manifest, diagnostics);
        if (!plan) {
            return Finish(diagnostics, "nothing written");
        }
        layout = IssueLayoutSource(*manifest, *plan);
    }
    // Comes after PlanOfIssue, which may have replaced *manifest, so all three texts are made from
    // the same manifest.
    const auto headers = ChangedHeaders({
        {command.baseHeader, DataAreaBaseSource(manifest->dataAreaBase)},
        {command.layoutHeader, layout},
        {command.textsHeader, IssueTextsSource(*manifest)},
    });
    std::string error;
    if (!WriteOutputs(headers, error)) {
        diagnostics.Error(error);
        return Finish(diagnostics, "nothing written");
    }
    return Finish(diagnostics, "");
}

// Joins two files made earlier, the linked ELF program and the DataArea a build wrote. Of the
// issue's sources it reads only the manifest.
int Link(const CommandLine& command) {
    Diagnostics diagnostics;
    const auto manifest = ReadManifest(command.options.issueDir / "manifest.txt", diagnostics);
    std::vector<std::uint8_t> elf;
    std::vector<std::uint8_t> dataArea;
    if (!manifest) {
        return Finish(diagnostics, "nothing written");
    }
    // Where the manifest fixes the layout, the DataArea has its size; else
    // it is what the build wrote.
    const auto plan = FixedPlan(*manifest);
    // With a fixed plan the limit is the exact size: for a DataArea of 1000 bytes, a file of 1001
    // is refused here and one of 999 by the comparison below. Without a plan only the general
    // limit applies.
    if (!ReadInput(command.program, ProgramFileLimit, elf) ||
        !ReadInput(command.dataArea, plan ? plan->dataAreaSize : DataAreaFileLimit, dataArea)) {
        // ReadInput has printed the reason, and `diagnostics` knows nothing of it, so the exit
        // code is given directly.
        return 1;
    }
    if (plan && dataArea.size() != plan->dataAreaSize) {
        diagnostics.Error(Cat(command.dataArea, ": ", dataArea.size(), " bytes, a DataArea has ",
                              plan->dataAreaSize));
    }
    if (diagnostics.Failed()) {
        return Finish(diagnostics, "nothing written");
    }
    DosProgram program;
    std::vector<std::uint8_t> file;
    std::string why;
    // The || keeps the order: ExecutablePart needs the program that ReadDosProgram fills in.
    // Either one leaves its reason in `why`, and both are reported under the ELF file's name.
    if (!ReadDosProgram(elf, program, why) ||
        !ExecutablePart(program, manifest->dataAreaBase, file, why)) {
        diagnostics.Error(Cat(command.program, ": ", why));
        return Finish(diagnostics, "nothing written");
    }
    // `file` is the executable part padded to data-area-base, so appending puts the DataArea's
    // first byte at that offset, where Check looks for it.
    file.insert(file.end(), dataArea.begin(), dataArea.end());
    std::string error;
    if (!WriteOutputs({{command.exe, file}}, error)) {
        diagnostics.Error(error);
        return Finish(diagnostics, "nothing written");
    }
    std::cout << "Wrote " << OneLine(command.exe) << ": program image " << program.image.size()
              << " bytes (code and data) padded to data-area-base " << manifest->dataAreaBase
              << ", then the DataArea, " << file.size() << " bytes\n";
    return Finish(diagnostics, "");
}

// Rebuilds the issue from its sources in memory and holds the file against the result. Nothing is
// written.
int Check(const CommandLine& command) {
    Diagnostics diagnostics;
    IssueBuild build;
    if (!BuildIssue(command.options, build, diagnostics)) {
        return Finish(diagnostics, "cannot build the tables to check against");
    }
    std::vector<std::uint8_t> file;
    // The rebuild has to come first, as its layout gives the size the file must have.
    if (!ReadIssueFile(command.file, build.manifest, build.tables.layout, file)) {
        return 1;
    }
    // The stand-ins' warnings belong to the rebuild, not to the file.
    Diagnostics check;
    // A file that keeps the rules passes even where its content differs from the rebuild: the
    // comparison below only chooses the words of the message, and the exit code stays 0.
    if (CheckIssueFile(file, build.manifest, build.tables, check)) {
        std::cout << OneLine(command.file) << ": a sound issue file";
        // This form of std::equal takes no end for its second range. It relies on ReadIssueFile
        // having accepted only a file of dataAreaBase plus dataAreaSize bytes, so that a whole
        // DataArea lies behind the offset.
        const bool same = std::equal(build.dataArea.begin(), build.dataArea.end(),
                                     file.begin() + build.manifest.dataAreaBase);
        std::cout << (same ? ", its DataArea identical to a fresh build of "
                           : ", its DataArea with other content than a fresh build of ")
                  << OneLine(command.options.issueDir.string()) << '\n';
    }
    return Finish(check, "check failed");
}

// Every rule the sources break, from every file; a line of what they make
// where they break none.
int CheckSources(const CommandLine& command) {
    Diagnostics diagnostics;
    IssueBuild build;
    // A copy, because the folder to check takes the place of the issue folder in the options;
    // --draft is carried over with it.
    BuildOptions options = command.options;
    options.issueDir = command.file;
    const auto dir = OneLine(command.file);
    if (BuildIssue(options, build, diagnostics)) {
        diagnostics.Print(std::cerr);
        std::cout << dir << ": ok (contents pages " << build.manifest.contentsPages.size()
                  << ", articles " << build.manifest.articles.size() << ", DataArea "
                  << build.dataArea.size() << " bytes)\n";
        return 0;
    }
    // Finish takes a plain pointer. The string Cat returns lives until the end of this full
    // expression, so the pointer holds for the whole call; kept in a variable for later use it
    // would dangle.
    return Finish(diagnostics, Cat(dir, ": check failed").c_str());
}

// All files are made in memory first, so a title or program name that NewIssueFiles rejects leaves
// the folder untouched.
int New(const CommandLine& command) {
    Diagnostics diagnostics;
    const auto files = NewIssueFiles(command.newIssue, diagnostics);
    if (!files) {
        return Finish(diagnostics, "nothing written");
    }
    std::string error;
    if (!WriteNewIssue(command.outDir, *files, error)) {
        // The folder's failure is printed by Refuse and not recorded, hence the direct 1.
        Refuse(command.outDir, error);
        return 1;
    }
    std::cout << "Wrote a new issue to " << OneLine(command.outDir) << " (" << files->size()
              << " files); check it with zxpack --check " << OneLine(command.outDir) << '\n';
    return 0;
}

// Needs the manifest and a plan to know where things lie in the file. If the manifest leaves sizes
// or lengths open, the sources in the issue folder must therefore build before anything can be
// extracted.
int Extract(const CommandLine& command) {
    Diagnostics diagnostics;
    // Not const, unlike in Link, since PlanOfIssue may fill it in, and ExtractIssue must get the
    // manifest that goes with the plan.
    auto manifest = ReadManifest(command.options.issueDir / "manifest.txt", diagnostics);
    if (!manifest) {
        return Finish(diagnostics, "extract failed");
    }
    const auto plan = PlanOfIssue(command.options, *manifest, diagnostics);
    if (!plan) {
        return Finish(diagnostics, "extract failed");
    }
    std::vector<std::uint8_t> file;
    if (!ReadIssueFile(command.file, *manifest, *plan, file)) {
        return 1;
    }
    if (!ExtractIssue(file, *manifest, *plan, command.outDir, diagnostics)) {
        return Finish(diagnostics, "extract failed");
    }
    std::cout << "Wrote 5 pictures and " << manifest->articles.size() << " articles to "
              << OneLine(command.outDir) << '\n';
    return Finish(diagnostics, "");
}

// Without a default label, a compiler that warns about unhandled enumerators can point here when a
// mode is added. Build leaves the switch, so that every path ends in a return.
int Run(const CommandLine& command) {
    switch (command.mode) {
        case CommandLine::Mode::Check:
            return Check(command);
        case CommandLine::Mode::CheckSources:
            return CheckSources(command);
        case CommandLine::Mode::New:
            return New(command);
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

}  // namespace

int main(int argc, char** argv) {
    const auto line = zx::cli::Parse(argc, argv, Options);
    // Help, version and parse errors are settled before Command sees the arguments. A status means
    // the run is over, even if its value is 0, so the test is for its presence.
    if (const auto status = zx::cli::HelpOrError(line, "zxpack", Usage, std::cout, std::cerr)) {
        return *status;
    }
    CommandLine command;
    std::string error;
    if (!Command(line, command, error)) {
        // Arguments that parse but make no command end here with the usage text; the usage gives 2
        // as the exit code for a wrong command line, apart from the 1 of a run that failed.
        return zx::cli::BadUsage(std::cerr, "zxpack", error, Usage);
    }
    return zx::cli::RunReportingFailures("zxpack", std::cerr, [&] { return Run(command); });
}
