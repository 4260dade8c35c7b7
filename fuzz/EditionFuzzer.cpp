// zxedition's reading of an issue file and of a saved article, and both
// editions made of what it read. Layout of an input:
//   byte 0     bit 0: 0 an issue file, 1 a save; bit 1: the rest taken as the
//              whole file instead of laid over a sound one
//   issue      bytes 1-3 an offset (little-endian) into the built issue file,
//              the rest laid over it from there
//   save       byte 1 the article (1 + n % 58), bytes 2-3 an offset into its
//              save (the built issue's text of it, descrambled), the rest
//              laid over it from there
// Whatever the bytes, the reading must never crash: it reads the file or
// says why not, and what it reads makes editions with no control byte but
// the line end and no character that stands for an undecodable one.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Edition.h"
#include "FuzzSupport.h"
#include "HtmlEdition.h"
#include "TextEdition.h"
#include "data/DataArea.h"
#include "data/DataAreaLayout.h"
#include "data/IndexLookup.h"
#include "data/Scramble.h"

namespace {

using namespace zx;

constexpr std::size_t HeaderBytes = 4;

std::uint32_t Offset(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= std::uint32_t{at[i]} << (8 * i);
    }
    return value;
}

void LayOver(std::vector<std::uint8_t>& file, std::uint32_t offset, const std::uint8_t* bytes,
             std::size_t count) {
    if (file.empty()) {
        return;
    }
    const std::size_t at = offset % file.size();
    std::copy_n(bytes, std::min(count, file.size() - at), file.data() + at);
}

// The save of `article` as the reader writes it: its stored text, descrambled.
std::vector<std::uint8_t> SoundSave(int article) {
    const auto number = static_cast<std::uint8_t>(article);
    const std::vector<std::uint8_t>& issue = fuzz::IssueFileBytes();
    const std::size_t from =
        data::DataAreaBase + data::ArticleBlobOffset + data::ArticleOffsetOf(number);
    const std::uint8_t* start = issue.data() + from;
    std::vector<std::uint8_t> save(start, start + data::SaveLengthOf(number));
    for (auto& byte : save) {
        byte = data::Descramble(byte);
    }
    return save;
}

void CheckText(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n') || byte == 0x7F) {
            std::abort();
        }
    }
    if (text.find("\xEF\xBF\xBD") != std::string_view::npos) {
        std::abort();
    }
}

void CheckEditions(const edition::Edition& edition) {
    CheckText(edition::TextEdition(edition));
    for (const auto& [name, content] : edition::HtmlEdition(edition)) {
        CheckText(content);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    if (size < HeaderBytes) {
        return 0;
    }
    const bool save = (input[0] & 0x01) != 0;
    const bool whole = (input[0] & 0x02) != 0;
    const std::uint8_t* bytes = input + HeaderBytes;
    const std::size_t count = size - HeaderBytes;
    edition::Edition edition;
    std::string error;
    bool read = false;
    if (save) {
        const int article = 1 + input[1] % data::ArticleCount;
        std::vector<std::uint8_t> file =
            whole ? std::vector<std::uint8_t>(bytes, bytes + count) : SoundSave(article);
        if (!whole) {
            LayOver(file, Offset(input + 2, 2), bytes, count);
        }
        const std::string name =
            "CIKK_0" + std::to_string(article / 10) + std::to_string(article % 10) + ".ZX1";
        read = edition::ReadSavedArticle(name, file, edition, error);
    } else {
        std::vector<std::uint8_t> file =
            whole ? std::vector<std::uint8_t>(bytes, bytes + count) : fuzz::IssueFileBytes();
        if (!whole) {
            LayOver(file, Offset(input + 1, 3), bytes, count);
        }
        read = edition::ReadIssueEdition(file, edition, error);
    }
    if (read != error.empty()) {
        std::abort();  // a refusal says why, and only a refusal does
    }
    if (read) {
        CheckEditions(edition);
    }
    return 0;
}
