#include "IssueExtract.h"

#include <string>
#include <string_view>
#include <utility>

#include "PictureRules.h"
#include "files/FolderWrite.h"
#include "files/WholeFile.h"

namespace zx::pack {

bool ExtractIssue(const std::vector<std::uint8_t>& file, const Manifest& manifest,
                  const DataAreaPlan& plan, const std::filesystem::path& dir,
                  Diagnostics& diagnostics) {
    const std::size_t expected = std::size_t{manifest.dataAreaBase} + plan.dataAreaSize;
    if (file.size() != expected) {
        diagnostics.Error(
            Cat("the file has ", file.size(), " bytes, an issue file has ", expected));
        return false;
    }
    const std::uint8_t* area = file.data() + manifest.dataAreaBase;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> outputs;
    for (const auto& slot : PictureSlots(plan)) {
        outputs.push_back(
            {Cat(slot.name, ".pcx"), {area + slot.offset, area + slot.offset + slot.size}});
    }
    const std::uint8_t* blob = area + plan.articleBlobOffset;
    const auto offsets = ArticleOffsets(manifest);
    for (std::size_t a = 0; a < manifest.articles.size(); ++a) {
        const auto& entry = manifest.articles[a];
        std::vector<std::uint8_t> text(blob + offsets[a], blob + offsets[a] + entry.stored.value());
        for (auto& byte : text) {
            byte = static_cast<std::uint8_t>(byte ^ manifest.scrambleKey);
        }
        outputs.push_back(
            {Cat("article-", entry.number < 10 ? "0" : "", entry.number, ".bin"), std::move(text)});
    }
    constexpr std::string_view Extensions[] = {".pcx", ".bin"};
    std::string error;
    const bool written = files::WriteFolder(
        dir, Extensions,
        [&](const std::filesystem::path& folder, std::string& why) {
            for (const auto& [name, bytes] : outputs) {
                if (!files::WriteWholeFile(folder / name, bytes, why)) {
                    return false;
                }
            }
            return true;
        },
        error);
    if (!written) {
        diagnostics.Error(Cat(dir.string(), ": ", error));
    }
    return written;
}

}  // namespace zx::pack
