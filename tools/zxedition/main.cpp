// zxedition: turns the issue file, or one saved article, into a text or an
// HTML edition that any device can show. It reads only that file, with the
// tables of the issue it was built with.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Edition.h"
#include "EditionOutput.h"
#include "HtmlEdition.h"
#include "TextEdition.h"
#include "cli/CommandLine.h"
#include "cli/Messages.h"
#include "files/WholeFile.h"

namespace {

using namespace zx::edition;
namespace fs = std::filesystem;

// Shown for --help and after a command-line error. The file names it promises are set elsewhere,
// zandrex.txt and the saved article's .txt name in Run, so a change there has to be repeated here.
constexpr const char* Usage =
    "usage:\n"
    "  zxedition --text FILE OUTDIR\n"
    "      the plain-text edition, UTF-8: OUTDIR/zandrex.txt for the issue file,\n"
    "      OUTDIR/CIKK_0nn.txt for a saved article\n"
    "  zxedition --html FILE OUTDIR\n"
    "      the HTML edition: OUTDIR/index.html (the contents), title.png, one\n"
    "      cikk-NN.html per article, its style sheets (zandrex.css, the readable\n"
    "      colours olvashato.css, the reader's own eredeti.css) and zandrex.js, which\n"
    "      switches between the two; for a saved article its page and the same files\n"
    "  zxedition --help\n"
    "\n"
    "FILE is ZANDREX.EXE or a saved CIKK_0nn.ZX1 (told apart by the extension .ZX1).\n"
    "The tables that describe the issue (contents, article directory, page starts)\n"
    "are those this program was built with, so it reads the issue file of its own\n"
    "build and refuses any other.\n"
    "OUTDIR may be a new folder, an empty one, or one holding an earlier edition\n"
    "(nothing but .html, .css, .js, .png and .txt files), whose other files stay; any\n"
    "other folder is refused. Nothing is written unless the whole edition is: it is\n"
    "written beside OUTDIR and takes its place in one rename.\n"
    "Exit code 0 on success, 1 when the file can't be read or written, 2 on a wrong\n"
    "command line.\n";

// The number is how many values an option takes; ReadCommand reads values[0] and values[1] without
// checking because both options declare two.
constexpr zx::cli::Option Options[] = {{"--text", 2}, {"--html", 2}};

struct Command {
    bool html = false;
    std::string file;
    std::string outDir;
};

// Accepts exactly one argument, which must be an option with its values. An argument whose option
// name is empty is a bare operand, and it gets the same message as several arguments; an empty
// command line gets its own.
bool ReadCommand(const zx::cli::CommandLine& line, Command& command, std::string& error) {
    if (line.arguments.size() != 1 || line.arguments[0].option.empty()) {
        error = line.arguments.empty() ? "say --text or --html, a file and a folder"
                                       : "one of --text or --html, with a file and a folder";
        return false;
    }
    command.html = line.arguments[0].option == "--html";
    command.file = line.arguments[0].values[0];
    command.outDir = line.arguments[0].values[1];
    return true;
}

// Starts with a semicolon because it is appended to a finished message. Run adds it to faults of
// an issue file, not to those of a saved article.
constexpr const char* OwnBuild = "; zxedition reads the issue file of its own build";

// File name and message pass through OneLine together, so the name given by the user is treated
// the same way as the text. The status is returned for Run to hand on as its own result.
int Fail(const std::string& file, const std::string& message) {
    std::cerr << "zxedition: " << zx::cli::OneLine(file + ": " + message) << '\n';
    return zx::cli::FailureStatus;
}

bool IsSavedArticle(const std::string& file) {
    std::string extension = fs::path(file).extension().string();
    // Upper-cases ASCII letters by hand, so the result doesn't depend on the locale:
    // "cikk_007.zx1" and "CIKK_007.ZX1" both count as saved articles. A name with any other
    // extension, or none, is taken for the issue file.
    for (char& c : extension) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return extension == ".ZX1";
}

int Run(const Command& command) {
    // Refused by its type and size before it is read: nothing this reads is
    // larger than the issue file.
    const bool saved = IsSavedArticle(command.file);
    const zx::files::WholeFile read =
        zx::files::ReadWholeFile(command.file, saved ? SavedArticleLimit : IssueFileSize());
    // Tested ahead of ok() so that an oversized file is reported with its size instead of by the
    // general read error.
    if (read.tooLarge) {
        return Fail(command.file, saved ? "it has " + std::to_string(read.size) +
                                              " bytes, more than any save holds"
                                        : IssueSizeFault(read.size) + OwnBuild);
    }
    if (!read.ok()) {
        return Fail(command.file, read.error);
    }
    const std::vector<std::uint8_t>& bytes = read.bytes;

    Edition edition;
    std::string error;
    // The file's kind picks the reader, and just that one runs. It fills either edition or error,
    // and nothing has been written to the output folder when it fails.
    if (saved ? !ReadSavedArticle(command.file, bytes, edition, error)
              : !ReadIssueEdition(bytes, edition, error)) {
        return Fail(command.file, error + (saved ? "" : OwnBuild));
    }

    EditionFiles files;
    if (command.html) {
        files.texts = HtmlEdition(edition);
        if (edition.title) {
            // This points into edition, which therefore has to stay alive and unchanged until
            // WriteEditionFiles has returned. Without a title picture both picture fields keep
            // their defaults.
            files.picture = &*edition.title;
            files.pictureName = TitlePictureName;
        }
    } else {
        // A saved article's text is named after its file without the folder: "saves/CIKK_007.ZX1"
        // gives "CIKK_007.txt".
        const std::string name =
            saved ? fs::path(command.file).stem().string() + ".txt" : "zandrex.txt";
        files.texts = {{name, TextEdition(edition)}};
    }
    // A failure here concerns the output, so the message names the folder and not the file that
    // was read.
    if (!WriteEditionFiles(command.outDir, files, error)) {
        return Fail(command.outDir, error);
    }
    std::cout << "Wrote the " << (command.html ? "HTML" : "text") << " edition of "
              << zx::cli::OneLine(command.file) << " (" << edition.articles.size()
              << (edition.articles.size() == 1 ? " article" : " articles") << ") to "
              << zx::cli::OneLine(command.outDir) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto line = zx::cli::Parse(argc, argv, Options);
    // A status comes back when the command line asked for help or could not be parsed, and the
    // program ends with it. Past this point the arguments match Options.
    if (const auto status = zx::cli::HelpOrError(line, "zxedition", Usage, std::cout, std::cerr)) {
        return *status;
    }
    Command command;
    std::string error;
    if (!ReadCommand(line, command, error)) {
        return zx::cli::BadUsage(std::cerr, "zxedition", error, Usage);
    }
    return zx::cli::RunReportingFailures("zxedition", std::cerr, [&] { return Run(command); });
}
