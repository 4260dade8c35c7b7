#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"

namespace zx::cli {
namespace {

constexpr Option Options[] = {{"--flag", 0}, {"--file", 1}, {"--pair", 2}};

// The parse as one line of text: each argument as option=values or the
// operand in brackets, then "help" or "error: ..." where they apply.
std::string Parsed(std::vector<const char*> args) {
    args.insert(args.begin(), "program");
    const CommandLine line = Parse(static_cast<int>(args.size()), args.data(), Options);
    std::string text;
    for (const Argument& argument : line.arguments) {
        if (argument.option.empty()) {
            text += "[" + argument.values.at(0) + "] ";
            continue;
        }
        text += std::string(argument.option);
        for (const std::string& value : argument.values) {
            text += "=" + value;
        }
        text += " ";
    }
    if (line.help) {
        text += "help";
    }
    if (line.version) {
        text += "version";
    }
    if (!line.error.empty()) {
        text += "error: " + line.error;
    }
    return text;
}

TEST(CommandLine, OptionsTakeTheirValuesAndTheRestAreOperands) {
    const struct {
        std::vector<const char*> args;
        const char* parsed;
    } cases[] = {
        {{}, ""},
        {{"--flag", "a", "-", "--file", "f"}, "--flag [a] [-] --file=f "},
        {{"--file", "-", "--pair", "--flag", "x"}, "--file=- --pair=--flag=x "},
        {{"--file"}, "error: --file needs a value"},
        {{"--pair", "one"}, "error: --pair needs 2 values"},
        {{"a", "--other", "b"}, "[a] error: unknown option --other"},
        {{"-x"}, "error: unknown option -x"},
        {{"--fla"}, "error: unknown option --fla"},
        // Help stops the reading, so what follows it does not count...
        {{"--flag", "--help", "--other"}, "--flag help"},
        {{"-h", "--file"}, "help"},
        // ...but a fault before it does.
        {{"--other", "--help"}, "error: unknown option --other"},
        {{"--file", "--help"}, "--file=--help "},
        // --version stops it the same way; as an option's value it is a value.
        {{"--flag", "--version", "--other"}, "--flag version"},
        {{"--other", "--version"}, "error: unknown option --other"},
        {{"--file", "--version"}, "--file=--version "},
        {{"-v"}, "error: unknown option -v"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parsed(c.args), c.parsed) << (c.args.empty() ? "(none)" : c.args.front());
    }
}

TEST(CommandLine, HelpGoesToStandardOutputAndErrorsToStandardError) {
    const char* help[] = {"tool", "--help"};
    const char* wrong[] = {"tool", "--other"};
    const char* right[] = {"tool", "--flag"};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(HelpOrError(Parse(2, help, Options), "tool", "usage: tool\n", out, err), 0);
    EXPECT_EQ(out.str(), "usage: tool\n");
    EXPECT_EQ(err.str(), "");

    out.str("");
    EXPECT_EQ(HelpOrError(Parse(2, wrong, Options), "tool", "usage: tool\n", out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "tool: unknown option --other\nusage: tool\n");

    err.str("");
    const char* version[] = {"tool", "--version"};
    EXPECT_EQ(HelpOrError(Parse(2, version, Options), "tool", "usage: tool\n", out, err), 0);
    EXPECT_EQ(out.str(), "tool " + std::string(Version()) + "\n");
    EXPECT_EQ(err.str(), "");

    out.str("");
    EXPECT_EQ(HelpOrError(Parse(2, right, Options), "tool", "usage: tool\n", out, err),
              std::nullopt);
    EXPECT_EQ(out.str() + err.str(), "");
}

// The help texts line up whatever the option's length; one that reaches the
// column still keeps two spaces before its text.
TEST(CommandLine, HelpLinesLineUpAtTheHelpColumn) {
    const struct {
        std::string_view option;
        std::string_view argument;
        std::string line;
    } cases[] = {
        {"--flag", "", "  --flag                    on\n"},
        {"--file", "NAME", "  --file NAME               on\n"},
        {"--twenty-one-letters", "XYZ", "  --twenty-one-letters XYZ  on\n"},
        {"--twenty-one-letters", "WXYZ", "  --twenty-one-letters WXYZ  on\n"},
        {"--a-name-much-longer-than-the-column", "",
         "  --a-name-much-longer-than-the-column  on\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HelpLine(c.option, c.argument, "on"), c.line) << c.option;
    }
}

// The version is the build's project version, three numbers.
TEST(CommandLine, VersionIsTheProjectVersion) {
    const std::string version(Version());
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
}

}  // namespace
}  // namespace zx::cli
