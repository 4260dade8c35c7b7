#include "machine/DosName.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zx::machine {

namespace {

constexpr std::size_t MaxNameBytes = 128;

bool NameCharacter(unsigned char c) {
    if (c >= 'A' && c <= 'Z') {
        return true;
    }
    if (c >= '0' && c <= '9') {
        return true;
    }
    return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != '\0';
}

DosNameCheck Refused(DosError error) {
    return {false, error, {}};
}

}  // namespace

DosNameCheck CheckDosName(const char* text) {
    if (text == nullptr) {
        return Refused(DosError::PathNotFound);
    }
    std::string name;
    for (std::size_t i = 0;; ++i) {
        if (i == MaxNameBytes) {
            return Refused(DosError::PathNotFound);
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\0') {
            break;
        }
        name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    if (name.find_first_of("/\\:") != std::string::npos || name == "." || name == ".." ||
        name.find("..") != std::string::npos) {
        return Refused(DosError::PathNotFound);
    }
    const std::size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    bool valid = !base.empty() && base.size() <= 8 && extension.size() <= 3;
    for (const char c : base + extension) {
        valid = valid && NameCharacter(static_cast<unsigned char>(c));
    }
    if (!valid) {
        return Refused(DosError::AccessDenied);
    }
    return {true, DosError::PathNotFound, name};
}

std::optional<std::filesystem::path> HostFileFor(const std::filesystem::path& folder,
                                                 const std::string& dosName) {
    std::vector<std::string> matches;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        std::string upper = name;
        for (char& c : upper) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        if (upper == dosName) {
            matches.push_back(std::move(name));
        }
    }
    if (matches.empty()) {
        return std::nullopt;
    }
    if (std::find(matches.begin(), matches.end(), dosName) != matches.end()) {
        return folder / dosName;
    }
    return folder / *std::min_element(matches.begin(), matches.end());
}

}  // namespace zx::machine
