#include "frontends/web/PageKeys.h"

#include <string_view>

#include "frontends/shared/KeyTranslation.h"
#include "frontends/shared/PcKeys.h"

namespace zx::web {

namespace {

std::string_view FaceKeyName(frontend::FaceKey key) {
    switch (key) {
        case frontend::FaceKey::ToggleFullScreen:
            return "fullScreen";
        case frontend::FaceKey::Screenshot:
            return "screenshot";
        case frontend::FaceKey::Quit:
            return "quit";
        case frontend::FaceKey::None:
            break;
    }
    return {};
}

void AddName(std::string& json, std::string_view name) {
    // The table's names are letters and digits: nothing to escape.
    json += '"';
    json += name;
    json += '"';
}

}  // namespace

std::string PageKeysJson() {
    std::string codes;
    std::string faces;
    const auto add = [&](std::uint16_t usage, std::string_view code) {
        codes += codes.empty() ? "" : ",";
        AddName(codes, code);
        // A face key is one modifier with a place; more held modifiers
        // leave it the face's.
        constexpr struct {
            int bit;
            std::string_view name;
        } Modifiers[] = {{frontend::AltHeld, "Alt+"}, {frontend::ControlHeld, "Ctrl+"}};
        for (const auto& modifier : Modifiers) {
            const std::string_view face =
                FaceKeyName(frontend::FaceKeyOf(frontend::HostKey{usage, 0, modifier.bit}));
            if (!face.empty()) {
                faces += faces.empty() ? "" : ",";
                AddName(faces, std::string(modifier.name) + std::string(code));
                faces += ':';
                AddName(faces, face);
            }
        }
    };
    for (const frontend::PcKey& key : frontend::PcKeyTable()) {
        add(key.usage, key.code);
    }
    for (const frontend::KeypadKey& key : frontend::KeypadKeyTable()) {
        add(key.usage, key.code);
    }
    return "{\"readerKeys\":[" + codes + "],\"faceKeys\":{" + faces + "}}";
}

}  // namespace zx::web
