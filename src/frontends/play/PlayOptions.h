#pragma once

// The options of zandrex-play, as one table: each option's name, its
// argument, what it sets and its line of --help.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "frontends/play/Runner.h"

namespace zx::play {

// What the options set: the run, and the issue named (empty: none).
struct PlayRequest {
    RunSettings settings;
    std::string issue;
};

struct PlayOption {
    std::string_view name;      // with its dashes: "--trace"
    std::string_view argument;  // its values as --help names them: "FILE"; empty: none
    int values = 0;             // how many arguments it takes
    std::string_view help;      // what it does, on one line
    // Sets what the option sets from its values; false when they are wrong.
    bool (*set)(const std::vector<std::string>& values, PlayRequest& request) = nullptr;
    std::string_view error;  // what is said when they are wrong
};

std::span<const PlayOption> PlayOptions();

// The table's names and value counts, for the command-line reader.
std::vector<cli::Option> CommandLineOptions(std::span<const PlayOption> options);

// The table's option lines of --help.
std::string OptionsHelp(std::span<const PlayOption> options);

}  // namespace zx::play
