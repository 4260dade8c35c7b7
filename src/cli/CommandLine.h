#pragma once

// The command lines of the tools and the front-ends, all read one way:
// options by their long name, each followed by as many values as it takes,
// and operands (an argument that does not start with '-', or a lone '-').
// --help (or -h) shows the usage on standard output with exit status 0 and
// does nothing else; --version shows the program's name and the project's
// version the same way; an unknown option or one whose values are missing is
// reported on standard error with the usage, exit status 2.

#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zx::cli {

inline constexpr int HelpStatus = 0;
inline constexpr int BadUsageStatus = 2;

struct Option {
    std::string_view name;  // with its dashes: "--trace"
    int values = 0;         // how many of the arguments after it are its values
};

// An option as given, with its values; or an operand: no option, and the
// operand as its one value.
struct Argument {
    std::string_view option;
    std::vector<std::string> values;
};

struct CommandLine {
    std::vector<Argument> arguments;  // in the order given
    bool help = false;                // --help or -h came before anything wrong
    bool version = false;             // --version came before anything wrong
    std::string error;                // why it does not parse; empty when it does
};

// The project's version, as the build's CMake project gives it: "1.0.0".
std::string_view Version();

// Reads argv[1] to argv[argc - 1] against `options`. The values of an option
// are taken as they are, even when they start with '-'. Reading stops at
// --help or -h, at --version and at the first argument that is wrong.
CommandLine Parse(int argc, const char* const* argv, std::span<const Option> options);

// What a program does first with its parsed command line: on help, prints
// `usage` to `out` and gives 0; on --version, prints "program VERSION" to
// `out` and gives 0; on an error, reports it as BadUsage does and
// gives 2; otherwise does nothing and gives nothing, and the program goes on.
std::optional<int> HelpOrError(const CommandLine& line, std::string_view program,
                               std::string_view usage, std::ostream& out, std::ostream& err);

// One option's line of a usage text: two spaces, the option and its
// argument ("--trace FILE"), then `help` from column HelpColumn (two spaces
// further on when the option reaches past it), and a newline.
inline constexpr std::size_t HelpColumn = 28;
std::string HelpLine(std::string_view option, std::string_view argument, std::string_view help);

// Reports a bad command line on `err`: "program: message", then the usage;
// gives 2.
int BadUsage(std::ostream& err, std::string_view program, std::string_view message,
             std::string_view usage);

}  // namespace zx::cli
