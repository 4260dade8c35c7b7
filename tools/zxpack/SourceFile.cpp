/*
 * Loads a source file as one string, bytes unchanged, and cuts text into lines that are views,
 * valid only while the caller keeps that text alive.
 */
#include "SourceFile.h"

#include "files/WholeFile.h"

namespace zx::pack {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    const files::WholeFile file = files::ReadWholeFile(path, SourceFileLimit);
    if (!file.ok()) {
        return std::nullopt;
    }
    return std::string(file.bytes.begin(), file.bytes.end());
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // A last line without LF ends here; a final LF adds no empty line, so "a\nb" and "a\nb\n"
        // both give two.
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace zx::pack
