#include "PcxEncoder.h"

#include <algorithm>

#include "Diagnostics.h"
#include "platform/LittleEndian.h"

namespace zx::pack {
namespace {

constexpr int MaxRun = 63;
constexpr std::uint8_t RunFlag = 0xC0;

// One item of the encoding: a run (count byte and value byte) or a literal.
struct Piece {
    std::uint8_t count = 1;
    std::uint8_t value = 0;
    bool literal = false;

    std::uint32_t Bytes() const { return literal ? 1u : 2u; }
    // Bytes it can still grow by: every pixel a run of one.
    std::uint32_t Room() const { return 2u * count - Bytes(); }
    // Whether it can grow by an odd number of bytes: only with literals.
    bool OddRoom() const { return value < RunFlag && Room() > 0; }
};

// The smallest encoding, line by line.
std::vector<Piece> MinimalPieces(const std::vector<std::uint8_t>& lines, const PcxShape& shape) {
    std::vector<Piece> pieces;
    const auto width = static_cast<std::size_t>(shape.bytesPerLine);
    for (std::size_t y = 0; y < static_cast<std::size_t>(shape.height); ++y) {
        const std::uint8_t* line = lines.data() + y * width;
        std::size_t x = 0;
        while (x < width) {
            const std::uint8_t value = line[x];
            std::size_t n = 1;
            while (x + n < width && line[x + n] == value) {
                ++n;
            }
            x += n;
            if (n == 1 && value < RunFlag) {
                pieces.push_back({1, value, true});
                continue;
            }
            while (n > 0) {
                const auto count = static_cast<std::uint8_t>(n > MaxRun ? MaxRun : n);
                pieces.push_back({count, value, false});
                n -= count;
            }
        }
    }
    return pieces;
}

// `n` pixels of `value` in exactly `bytes` bytes (between its smallest size
// and 2n): k runs and j literals with 2k + j = bytes, runs first.
void Expand(int n, std::uint8_t value, std::uint32_t bytes, std::vector<Piece>& out) {
    const int b = static_cast<int>(bytes);
    for (int k = 0; 2 * k <= b; ++k) {
        const int j = b - 2 * k;
        if (j > 0 && value >= RunFlag) {
            continue;
        }
        const int inRuns = n - j;
        if (inRuns < 0 || (k == 0 && inRuns != 0) ||
            (k > 0 && (inRuns < k || inRuns > MaxRun * k))) {
            continue;
        }
        for (int r = 0; r < k; ++r) {
            const int count = inRuns / k + (r < inRuns % k ? 1 : 0);
            out.push_back({static_cast<std::uint8_t>(count), value, false});
        }
        for (int l = 0; l < j; ++l) {
            out.push_back({1, value, true});
        }
        return;
    }
}

// Grows an already written piece by one byte, keeping its pixels: a literal
// becomes a run of one, a run of two or more gives up one pixel to a literal
// placed before it. False if the piece can't grow by one.
bool GrowByOne(std::vector<Piece>& pieces, std::size_t at) {
    Piece& piece = pieces[at];
    if (piece.value >= RunFlag) {
        return false;
    }
    if (piece.literal) {
        piece.literal = false;
        return true;
    }
    if (piece.count < 2) {
        return false;
    }
    --piece.count;
    pieces.insert(pieces.begin() + static_cast<long>(at), Piece{1, piece.value, true});
    return true;
}

}  // namespace

std::uint64_t MinimalPcxDataSize(const std::vector<std::uint8_t>& lines, const PcxShape& shape) {
    std::uint64_t size = 0;
    for (const auto& piece : MinimalPieces(lines, shape)) {
        size += piece.Bytes();
    }
    return size;
}

bool EncodePcxData(const std::vector<std::uint8_t>& lines, const PcxShape& shape,
                   std::uint32_t dataSize, std::optional<std::uint32_t> runCountAt,
                   std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    const std::size_t expected =
        static_cast<std::size_t>(shape.bytesPerLine) * static_cast<std::size_t>(shape.height);
    if (shape.bytesPerLine <= 0 || shape.height <= 0 || lines.size() != expected) {
        error = "the pixel lines do not match the picture's size";
        return false;
    }
    const auto pieces = MinimalPieces(lines, shape);
    std::uint64_t minimal = 0;
    for (const auto& piece : pieces) {
        minimal += piece.Bytes();
    }
    if (minimal > dataSize) {
        error = Cat("its smallest encoding takes ", minimal, " bytes of pixel data, ",
                    minimal - dataSize, " more than the slot's ", dataSize,
                    " (simplify the picture: longer runs of equal pixels)");
        return false;
    }
    // What the pieces from i on can still absorb, in all and by odd amounts.
    std::vector<std::uint64_t> room(pieces.size() + 1, 0);
    std::vector<bool> oddRoom(pieces.size() + 1, false);
    for (std::size_t i = pieces.size(); i-- > 0;) {
        room[i] = room[i + 1] + pieces[i].Room();
        oddRoom[i] = oddRoom[i + 1] || pieces[i].OddRoom();
    }
    const auto canAbsorb = [&](std::size_t from, std::uint64_t amount) {
        return amount <= room[from] && (amount % 2 == 0 || oddRoom[from]);
    };
    std::uint64_t left = dataSize - minimal;
    if (!canAbsorb(0, left)) {
        error =
            Cat("its encoding can't grow by exactly ", left, " bytes with valid runs and literals");
        return false;
    }
    // Pieces grow only as much as the ones after them can't absorb, so the
    // growth gathers at the end of the picture.
    std::vector<Piece> result;
    result.reserve(pieces.size() * 2);
    std::uint64_t position = 0;
    bool boundaryDone = !runCountAt.has_value();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const std::uint64_t most = std::min<std::uint64_t>(left, piece.Room());
        std::uint64_t extra = left > room[i + 1] ? left - room[i + 1] : 0;
        while (extra <= most &&
               ((piece.value >= RunFlag && extra % 2 != 0) || !canAbsorb(i + 1, left - extra))) {
            ++extra;
        }
        if (extra > most) {
            error = "no valid way to spread the encoding's growth";
            return false;
        }
        left -= extra;
        const std::size_t first = result.size();
        Expand(piece.count, piece.value, piece.Bytes() + static_cast<std::uint32_t>(extra), result);
        for (std::size_t k = first; k < result.size(); ++k) {
            const std::uint64_t end = position + result[k].Bytes();
            if (!boundaryDone && *runCountAt < end) {
                if (position == *runCountAt && result[k].literal) {
                    // A literal on the boundary byte becomes a run of one.
                    if (left == 0 || !canAbsorb(i + 1, left - 1)) {
                        error =
                            Cat("no spare byte to put a run's count byte at index ", *runCountAt);
                        return false;
                    }
                    result[k].literal = false;
                    --left;
                } else if (position + 1 == *runCountAt) {
                    // The value byte would be on the boundary: one byte more
                    // before this run moves its count byte there.
                    bool grown = false;
                    const std::size_t before = result.size();
                    for (std::size_t back = k + 1; back-- > 0 && !grown;) {
                        grown = GrowByOne(result, back);
                    }
                    if (!grown || left == 0 || !canAbsorb(i + 1, left - 1)) {
                        error =
                            Cat("no spare byte to put a run's count byte at index ", *runCountAt);
                        return false;
                    }
                    --left;
                    if (result.size() > before) {
                        ++k;  // a literal went in before the run
                    }
                    ++position;
                }
                boundaryDone = true;
            }
            position += result[k].Bytes();
        }
    }
    if (left != 0) {
        error = "the encoding's growth did not come out even";
        return false;
    }
    for (const auto& piece : result) {
        if (piece.literal) {
            out.push_back(piece.value);
        } else {
            out.push_back(static_cast<std::uint8_t>(RunFlag | piece.count));
            out.push_back(piece.value);
        }
    }
    if (out.size() != dataSize) {
        error = Cat("the encoding came out at ", out.size(), " bytes instead of ", dataSize);
        return false;
    }
    if (runCountAt &&
        (*runCountAt >= out.size() || !IsRunCountByte(out.data(), out.size(), *runCountAt))) {
        error = Cat("byte ", *runCountAt, " of the pixel data is not a run's count byte");
        return false;
    }
    // Decode what was written, so a fault here can never reach the issue file.
    std::vector<std::uint8_t> decoded;
    std::string decodeError;
    if (!DecodePcxData(out.data(), out.size(), shape, decoded, decodeError) || decoded != lines) {
        error = "the encoding does not decode to the picture";
        return false;
    }
    return true;
}

std::vector<std::uint8_t> PcxHeader(const PcxShape& shape) {
    std::vector<std::uint8_t> header(PcxHeaderBytes, 0);
    const auto put16 = [&](std::size_t at, int value) {
        WriteWord(&header[at], static_cast<std::uint16_t>(value));
    };
    header[0] = 0x0A;  // manufacturer: ZSoft
    header[1] = 5;     // version 5: 256-colour palette at the end
    header[2] = 1;     // run-length encoding
    header[3] = 8;     // bits per pixel and plane
    put16(4, 0);       // window: x min, y min, x max, y max
    put16(6, 0);
    put16(8, shape.width - 1);
    put16(10, shape.height - 1);
    put16(12, 72);  // horizontal and vertical resolution, dots per inch
    put16(14, 72);
    // 16-49: the 16-colour palette, unused with a 256-colour one; 64 reserved.
    header[65] = 1;  // planes
    put16(66, shape.bytesPerLine);
    put16(68, 1);            // palette information: colour
    put16(70, shape.width);  // screen size the picture was made for
    put16(72, shape.height);
    return header;
}

std::optional<std::string> PcxHeaderMismatch(const std::uint8_t* header, const PcxShape& shape) {
    if (header[0] != 0x0A || header[1] != 5 || header[2] != 1 || header[3] != 8 ||
        header[65] != 1) {
        return "the header is not that of a version 5, run-length, 8-bit, one-plane PCX file";
    }
    if (ReadWord(header + 4) != 0 || ReadWord(header + 6) != 0 ||
        ReadWord(header + 8) != static_cast<unsigned>(shape.width - 1) ||
        ReadWord(header + 10) != static_cast<unsigned>(shape.height - 1) ||
        ReadWord(header + 66) != static_cast<unsigned>(shape.bytesPerLine) ||
        ReadWord(header + 68) != 1) {
        return "the header's window or line length is not " + std::to_string(shape.width) + "x" +
               std::to_string(shape.height) + ", " + std::to_string(shape.bytesPerLine) +
               " bytes a line";
    }
    return std::nullopt;
}

bool EncodePcxFile(const std::vector<std::uint8_t>& lines, const PcxShape& shape,
                   const png::Palette& palette, std::uint32_t fileSize,
                   std::optional<std::uint32_t> runCountAt, std::vector<std::uint8_t>& out,
                   std::string& error) {
    out.clear();
    if (fileSize < PcxHeaderBytes + PcxPaletteBlockBytes) {
        error = "the slot is smaller than a header and a palette";
        return false;
    }
    std::vector<std::uint8_t> data;
    if (!EncodePcxData(lines, shape, fileSize - PcxHeaderBytes - PcxPaletteBlockBytes, runCountAt,
                       data, error)) {
        return false;
    }
    out = PcxHeader(shape);
    out.insert(out.end(), data.begin(), data.end());
    out.push_back(PcxPaletteMarker);
    for (const auto& colour : palette) {
        out.push_back(colour.red);
        out.push_back(colour.green);
        out.push_back(colour.blue);
    }
    return true;
}

bool DecodePcxData(const std::uint8_t* data, std::size_t size, const PcxShape& shape,
                   std::vector<std::uint8_t>& lines, std::string& error) {
    lines.clear();
    const auto width = static_cast<std::size_t>(shape.bytesPerLine);
    const auto height = static_cast<std::size_t>(shape.height);
    lines.reserve(width * height);
    std::size_t at = 0;
    for (std::size_t y = 0; y < height; ++y) {
        std::size_t x = 0;
        while (x < width) {
            if (at >= size) {
                error = Cat("the pixel data ends in line ", y, " at column ", x);
                return false;
            }
            const std::uint8_t code = data[at++];
            std::size_t count = 1;
            std::uint8_t value = code;
            if ((code & RunFlag) == RunFlag) {
                if (at >= size) {
                    error = Cat("the pixel data ends after a run's count byte in line ", y);
                    return false;
                }
                count = code & 0x3Fu;
                value = data[at++];
            }
            if (x + count > width) {
                error = Cat("a run at byte ", at - 2, " crosses the end of line ", y);
                return false;
            }
            lines.insert(lines.end(), count, value);
            x += count;
        }
    }
    if (at != size) {
        error = Cat(size - at, " bytes of pixel data after the last line");
        return false;
    }
    return true;
}

bool IsRunCountByte(const std::uint8_t* data, std::size_t size, std::size_t index) {
    std::size_t at = 0;
    while (at < size && at <= index) {
        if ((data[at] & RunFlag) == RunFlag) {
            if (at == index) {
                return true;
            }
            at += 2;
        } else {
            ++at;
        }
    }
    return false;
}

}  // namespace zx::pack
