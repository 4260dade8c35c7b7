#include "frontends/shared/PromptText.h"

namespace zx::frontend {

std::string PromptText(const machine::VirtualPc& pc) {
    std::string text = pc.text().utf8();
    while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') {
        text.pop_back();
    }
    return text == "\n" ? std::string() : text;
}

}  // namespace zx::frontend
