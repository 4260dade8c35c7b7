#include "frontends/play/PlayMain.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace zx::play {

namespace {

constexpr const char* Usage =
    "usage: zandrex-play [OPTIONS] SCRIPT   (SCRIPT a file, or - for standard input)\n"
    "options: --no-mouse --no-xms --xms-version HEX --no-vesa --granularity KB\n"
    "         --fail-xms-alloc --fail-xms-move N --fail-create --short-write N --trace FILE\n";

std::optional<unsigned long> Number(std::string text, int base) {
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
    if (text.empty() || failure != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

int PlayMain(int argc, const char* const* argv, const Program& program, std::istream& in,
             std::ostream& out, std::ostream& err) {
    RunSettings settings;
    std::string scriptName;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto bad = [&err](const std::string& message) {
        err << "zandrex-play: " << message << "\n" << Usage;
        return RunBadUsage;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option's value, as a number within `max`.
        const auto value = [&](int base, unsigned long max) -> std::optional<unsigned long> {
            if (i + 1 >= args.size()) {
                return std::nullopt;
            }
            const auto number = Number(args[++i], base);
            return number && *number <= max ? number : std::nullopt;
        };
        if (arg == "--no-mouse") {
            settings.pc.mouse = false;
        } else if (arg == "--no-xms") {
            settings.pc.xms = false;
        } else if (arg == "--no-vesa") {
            settings.pc.vesa = false;
        } else if (arg == "--fail-xms-alloc") {
            settings.pc.failXmsAlloc = true;
        } else if (arg == "--fail-create") {
            settings.pc.failCreate = true;
        } else if (arg == "--xms-version") {
            const auto version = value(16, 0xFFFF);
            if (!version) {
                return bad("--xms-version takes a hexadecimal version such as 0300");
            }
            settings.pc.xmsVersion = static_cast<std::uint16_t>(*version);
        } else if (arg == "--granularity") {
            const auto kb = value(10, 0xFFFF);
            if (!kb) {
                return bad("--granularity takes a number of kilobytes");
            }
            settings.pc.granularityKb = static_cast<std::uint16_t>(*kb);
        } else if (arg == "--fail-xms-move") {
            const auto n = value(10, 0xFFFFFFFF);
            if (!n || *n == 0) {
                return bad("--fail-xms-move takes a move number from 1");
            }
            settings.pc.failXmsMove = static_cast<unsigned>(*n);
        } else if (arg == "--short-write") {
            const auto n = value(10, 0xFFFF);
            if (!n) {
                return bad("--short-write takes a number of bytes");
            }
            settings.pc.shortWriteBytes = static_cast<int>(*n);
        } else if (arg == "--trace") {
            if (i + 1 >= args.size()) {
                return bad("--trace takes a file name");
            }
            settings.traceFile = args[++i];
        } else if (arg == "--help" || arg == "-h") {
            out << Usage;
            return RunFinished;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return bad("unknown option " + arg);
        } else if (!scriptName.empty()) {
            return bad("one script only");
        } else {
            scriptName = arg;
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
    return RunScript(script, settings, program, out, err);
}

}  // namespace zx::play
