#include "frontends/play/Script.h"

#include <charconv>
#include <optional>
#include <sstream>

#include "frontends/play/KeyNames.h"

namespace zx::play {

namespace {

constexpr int CoordinateLimit = 100000;

std::optional<int> Coordinate(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc() || stop != end || value < -CoordinateLimit ||
        value > CoordinateLimit) {
        return std::nullopt;
    }
    return value;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Parses one non-empty line into commands; gives a message when it is bad.
std::string ParseLine(const std::vector<std::string>& words, Command base,
                      std::vector<Command>& out) {
    const std::string& verb = words[0];
    const std::size_t arguments = words.size() - 1;
    const auto position = [&words](Command& command) -> std::string {
        const auto x = Coordinate(words[1]);
        const auto y = Coordinate(words[2]);
        if (!x || !y) {
            return "bad coordinates \"" + words[1] + " " + words[2] + "\"";
        }
        command.x = *x;
        command.y = *y;
        return {};
    };

    if (verb == "key" || verb == "keys") {
        if (verb == "key" ? arguments != 1 : arguments == 0) {
            return verb == "key" ? "key takes one key name" : "keys takes one or more key names";
        }
        base.kind = Command::Kind::Keys;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto key = KeyFromName(words[i]);
            if (!key) {
                return "unknown key \"" + words[i] + "\"";
            }
            base.keys.push_back(*key);
        }
        out.push_back(base);
        return {};
    }
    if (verb == "mouse" || verb == "click") {
        if (arguments != 2) {
            return verb + " takes X and Y";
        }
        base.kind = Command::Kind::Mouse;
        if (std::string bad = position(base); !bad.empty()) {
            return bad;
        }
        out.push_back(base);
        if (verb == "click") {
            base.kind = Command::Kind::Buttons;
            base.buttons = MouseLeftButton;
            out.push_back(base);
            base.buttons = 0;
            out.push_back(base);
        }
        return {};
    }
    if (verb == "press") {
        static const std::pair<const char*, std::uint16_t> Buttons[] = {
            {"left", MouseLeftButton},
            {"right", MouseRightButton},
            {"middle", MouseMiddleButton},
            {"both", MouseLeftButton | MouseRightButton}};
        for (const auto& [name, bits] : Buttons) {
            if (arguments == 1 && words[1] == name) {
                base.kind = Command::Kind::Buttons;
                base.buttons = bits;
                out.push_back(base);
                return {};
            }
        }
        return "press takes left, right, middle or both";
    }
    if (verb == "release") {
        if (arguments != 0) {
            return "release takes nothing";
        }
        base.kind = Command::Kind::Buttons;
        base.buttons = 0;
        out.push_back(base);
        return {};
    }
    if (verb == "shot" || verb == "text") {
        if (arguments != 1) {
            return verb + " takes one file name";
        }
        base.kind = verb == "shot" ? Command::Kind::Shot : Command::Kind::Text;
        base.file = words[1];
        out.push_back(base);
        return {};
    }
    return "unknown command \"" + verb + "\"";
}

}  // namespace

bool ParseScript(std::istream& in, Script& script, ScriptError& error) {
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        const std::string line = Trim(text.substr(0, text.find('#')));
        if (line.empty()) {
            continue;
        }
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) {
            words.push_back(word);
        }
        Command base;
        base.line = number;
        base.source = line;
        if (std::string message = ParseLine(words, base, script.commands); !message.empty()) {
            error = {number, message};
            return false;
        }
    }
    return true;
}

}  // namespace zx::play
