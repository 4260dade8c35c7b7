#include "png/Deflate.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zx::png {

namespace {

constexpr std::size_t Window = 32768;
constexpr std::size_t MinMatch = 3;
constexpr std::size_t MaxMatch = 258;
constexpr int HashBits = 15;
constexpr int MaxChain = 64;
constexpr std::uint32_t NoPosition = 0xFFFFFFFF;

// Deflate's length and distance codes: each one's smallest value and extra bits.
constexpr std::array<std::uint16_t, 29> LengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> DistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> DistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                        4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                        9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits in deflate's order: values least significant bit first, Huffman
// codes most significant bit first.
class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void bits(std::uint32_t value, int count) {
        buffer_ |= value << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            used_ -= 8;
        }
    }

    void code(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) {
            reversed = reversed << 1 | (code >> i & 1);
        }
        bits(reversed, length);
    }

    void flush() {
        if (used_ > 0) {
            out_.push_back(static_cast<std::uint8_t>(buffer_));
        }
        buffer_ = 0;
        used_ = 0;
    }

  private:
    std::vector<std::uint8_t>& out_;
    std::uint32_t buffer_ = 0;
    int used_ = 0;
};

// A literal byte or the end-of-block (256) and length symbols in the fixed code.
void Symbol(BitWriter& out, unsigned symbol) {
    if (symbol < 144) {
        out.code(0x30 + symbol, 8);
    } else if (symbol < 256) {
        out.code(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        out.code(symbol - 256, 7);
    } else {
        out.code(0xC0 + symbol - 280, 8);
    }
}

void Match(BitWriter& out, std::size_t length, std::size_t distance) {
    std::size_t code = LengthBase.size() - 1;
    while (LengthBase[code] > length) {
        --code;
    }
    Symbol(out, static_cast<unsigned>(257 + code));
    out.bits(static_cast<std::uint32_t>(length - LengthBase[code]), LengthExtra[code]);
    std::size_t far = DistanceBase.size() - 1;
    while (DistanceBase[far] > distance) {
        --far;
    }
    out.code(static_cast<std::uint32_t>(far), 5);
    out.bits(static_cast<std::uint32_t>(distance - DistanceBase[far]), DistanceExtra[far]);
}

std::uint32_t Hash(const std::uint8_t* at) {
    const std::uint32_t v =
        static_cast<std::uint32_t>(at[0]) << 16 | static_cast<std::uint32_t>(at[1]) << 8 | at[2];
    return (v * 2654435761U) >> (32 - HashBits);
}

std::uint32_t Adler32(std::span<const std::uint8_t> data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

}  // namespace

std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> result = {0x78, 0x01};
    BitWriter out(result);
    out.bits(1, 1);  // the last block
    out.bits(1, 2);  // fixed codes
    std::vector<std::uint32_t> head(std::size_t{1} << HashBits, NoPosition);
    std::vector<std::uint32_t> previous(Window, NoPosition);
    const std::size_t size = data.size();
    const auto insert = [&](std::size_t at) {
        if (at + MinMatch <= size) {
            const std::uint32_t hash = Hash(&data[at]);
            previous[at % Window] = head[hash];
            head[hash] = static_cast<std::uint32_t>(at);
        }
    };
    std::size_t at = 0;
    while (at < size) {
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        if (at + MinMatch <= size) {
            const std::size_t limit = std::min(MaxMatch, size - at);
            std::uint32_t candidate = head[Hash(&data[at])];
            for (int chain = 0; chain < MaxChain && candidate != NoPosition; ++chain) {
                if (at - candidate > Window - 1) {
                    break;
                }
                std::size_t length = 0;
                while (length < limit && data[candidate + length] == data[at + length]) {
                    ++length;
                }
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = at - candidate;
                    if (length == limit) {
                        break;
                    }
                }
                const std::uint32_t next = previous[candidate % Window];
                if (next == NoPosition || next >= candidate) {
                    break;
                }
                candidate = next;
            }
        }
        if (bestLength >= MinMatch) {
            Match(out, bestLength, bestDistance);
            for (std::size_t i = 0; i < bestLength; ++i) {
                insert(at + i);
            }
            at += bestLength;
        } else {
            Symbol(out, data[at]);
            insert(at);
            ++at;
        }
    }
    Symbol(out, 256);
    out.flush();
    const std::uint32_t adler = Adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8) {
        result.push_back(static_cast<std::uint8_t>(adler >> shift));
    }
    return result;
}

}  // namespace zx::png
