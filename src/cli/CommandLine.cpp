#include "cli/CommandLine.h"

#include <algorithm>

namespace zx::cli {

std::string_view Version() {
    return ZX_VERSION;
}

CommandLine Parse(int argc, const char* const* argv, std::span<const Option> options) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            return line;
        }
        if (arg == "--version") {
            line.version = true;
            return line;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            line.arguments.push_back({{}, {std::string(arg)}});
            continue;
        }
        const auto option = std::find_if(options.begin(), options.end(),
                                         [arg](const Option& o) { return o.name == arg; });
        if (option == options.end()) {
            line.error = "unknown option " + std::string(arg);
            return line;
        }
        if (argc - 1 - i < option->values) {
            line.error =
                std::string(arg) + (option->values == 1
                                        ? " needs a value"
                                        : " needs " + std::to_string(option->values) + " values");
            return line;
        }
        Argument argument{option->name, {}};
        for (int k = 0; k < option->values; ++k) {
            argument.values.emplace_back(argv[++i]);
        }
        line.arguments.push_back(std::move(argument));
    }
    return line;
}

std::optional<int> HelpOrError(const CommandLine& line, std::string_view program,
                               std::string_view usage, std::ostream& out, std::ostream& err) {
    if (line.help) {
        out << usage;
        return HelpStatus;
    }
    if (line.version) {
        out << program << " " << Version() << "\n";
        return HelpStatus;
    }
    if (!line.error.empty()) {
        return BadUsage(err, program, line.error, usage);
    }
    return std::nullopt;
}

std::string HelpLine(std::string_view option, std::string_view argument, std::string_view help) {
    std::string line = "  " + std::string(option);
    if (!argument.empty()) {
        line += " " + std::string(argument);
    }
    line.append(line.size() + 2 <= HelpColumn ? HelpColumn - line.size() : 2, ' ');
    return line + std::string(help) + "\n";
}

int BadUsage(std::ostream& err, std::string_view program, std::string_view message,
             std::string_view usage) {
    err << program << ": " << message << "\n" << usage;
    return BadUsageStatus;
}

}  // namespace zx::cli
