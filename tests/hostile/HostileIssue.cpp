#include "HostileIssue.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/DataArea.h"
#include "data/IndexLookup.h"
#include "platform/ScanCodes.h"
#include "support/RealIssue.h"

namespace zx::testing {

const std::vector<std::uint8_t>& BuiltIssueBytes() {
    static const std::vector<std::uint8_t> bytes = ReadFileBytes(BuiltIssueFile());
    return bytes;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("can't write " + path.string());
    }
}

std::vector<std::uint8_t> SessionKeys() {
    std::vector<std::uint8_t> keys{key::Space, key::Space, key::Down, key::Down,
                                   key::Down,  key::Enter, key::Down, key::End,
                                   key::S,     key::Up,    key::Esc};
    for (int entry = 4; entry < 17; ++entry) {
        keys.push_back(key::Down);
    }
    keys.insert(keys.end(), {key::Enter, key::End, key::Home, key::Down, key::Down, key::S, key::S,
                             key::Esc, key::Esc, key::Space, key::Space});
    return keys;
}

std::vector<std::string> UnexpectedFiles(const std::filesystem::path& directory) {
    std::vector<std::string> unexpected;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name == data::ProgramFileName) {
            continue;
        }
        const bool saveName = name.size() == 12 && name.compare(0, 6, "CIKK_0") == 0 &&
                              name.compare(8, 4, ".ZX1") == 0 && name[6] >= '0' && name[6] <= '9' &&
                              name[7] >= '0' && name[7] <= '9';
        const int article = saveName ? (name[6] - '0') * 10 + (name[7] - '0') : 0;
        if (article < 1 || article > 58 || !entry.is_regular_file() ||
            entry.file_size() != data::SaveLengthOf(static_cast<std::uint8_t>(article))) {
            unexpected.push_back(name);
        }
    }
    return unexpected;
}

std::string TextScreen(const machine::VirtualPc& pc) {
    std::string screen;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            screen += static_cast<char>(pc.text().character(row, column));
        }
        screen += '\n';
    }
    return screen;
}

}  // namespace zx::testing
