#include "frontends/window/FatalEnd.h"

#include <string_view>

#include "app/Texts.h"

namespace zx::window {

namespace {

// The DOS text as the screen shows it: lines apart by "\n", without the
// "$" end mark and the line breaks around it.
std::string Shown(std::string_view dosText) {
    dosText = dosText.substr(0, dosText.find('$'));
    std::string shown;
    for (const char c : dosText) {
        if (c != '\r') {
            shown += c;
        }
    }
    const auto first = shown.find_first_not_of('\n');
    const auto last = shown.find_last_not_of('\n');
    return first == std::string::npos ? std::string() : shown.substr(first, last - first + 1);
}

}  // namespace

bool EndedOnFatalMessage(const std::string& promptText) {
    std::string_view text = promptText;
    while (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    for (const char* message : {app::MouseMessage, app::XmsMessage, app::NotEnoughXmsMessage,
                                app::ProgramFileMessage, app::VideoMessage}) {
        const std::string lines = Shown(message);
        // The message's lines whole, at the end of the screen.
        if (text.size() >= lines.size() && text.substr(text.size() - lines.size()) == lines &&
            (text.size() == lines.size() || text[text.size() - lines.size() - 1] == '\n')) {
            return true;
        }
    }
    return false;
}

}  // namespace zx::window
