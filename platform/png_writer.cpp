// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/png_writer.h"

#include <algorithm>
#include <array>

namespace zarnix {

namespace {

// Writes an RGB image as a PNG, with its own deflate compressor and checksums. encodePng lays the
// rows out as raw bytes, zlibCompress turns them into a zlib stream, and putChunk frames each part
// with its length and CRC. The compressor writes one block through BitWriter, which fills each
// byte from its lowest bit. Plain numbers go in lowest bit first but Huffman codes highest bit
// first, so bits and code are not interchangeable. A last flush is needed to get a partly filled
// byte out.
class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // `count` bits of `value`, least significant first.
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bit((value >> i) & 1);
        }
    }
    // A Huffman code, most significant bit first.
    void code(std::uint32_t value, int length) {
        for (int i = length - 1; i >= 0; --i) {
            bit((value >> i) & 1);
        }
    }
    // Unused high bits stay 0, and with nothing pending no byte is added, so a stream that ends on
    // a byte boundary gets no stray one.
    void flush() {
        if (used_ > 0) {
            out_.push_back(current_);
            current_ = 0;
            used_ = 0;
        }
    }

  private:
    void bit(std::uint32_t b) {
        current_ = static_cast<std::uint8_t>(current_ | (b << used_));
        if (++used_ == 8) {
            flush();
        }
    }
    std::vector<std::uint8_t>& out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// Entry i belongs to symbol 257 + i: the shortest length it covers here, and the number of extra
// bits that pick the exact length in the table below.
constexpr std::array<int, 29> lengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                         15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

constexpr int windowSize = 32768;
constexpr int maxMatch = 258;
constexpr int minMatch = 3;
constexpr int hashBits = 15;

// The fixed literal/length code of deflate.
void writeLiteralOrLength(BitWriter& w, int symbol) {
    // The ranges differ in code length, so the order of the tests matters. The end mark 256 comes
    // out as seven zero bits.
    if (symbol < 144) {
        w.code(0x30 + symbol, 8);
    } else if (symbol < 256) {
        w.code(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        w.code(symbol - 256, 7);
    } else {
        w.code(0xC0 + symbol - 280, 8);
    }
}

// Finds the last base not above `value`. The value must be at least the first base, or the index
// would run below 0; matches of 3 or more bytes at distance 1 or more meet this.
template <std::size_t N> int bucketOf(const std::array<int, N>& bases, int value) {
    int i = static_cast<int>(N) - 1;
    while (bases[static_cast<std::size_t>(i)] > value) {
        --i;
    }
    return i;
}

// Length 20 falls in the bucket of base 19: symbol 269, then 1 in two extra bits. Distance 100
// falls in that of base 97: code 13, then 3 in five extra bits.
void writeMatch(BitWriter& w, int length, int distance) {
    const int l = bucketOf(lengthBase, length);
    writeLiteralOrLength(w, 257 + l);
    w.bits(static_cast<std::uint32_t>(length - lengthBase[static_cast<std::size_t>(l)]),
           lengthExtra[static_cast<std::size_t>(l)]);
    const int d = bucketOf(distanceBase, distance);
    w.code(static_cast<std::uint32_t>(d), 5);
    w.bits(static_cast<std::uint32_t>(distance - distanceBase[static_cast<std::size_t>(d)]),
           distanceExtra[static_cast<std::size_t>(d)]);
}

// Needs three bytes from `i` on, which callers check. Different triples can share a slot, so a hit
// is only a hint until matchLength compares the bytes.
std::uint32_t hashAt(std::span<const std::uint8_t> data, std::size_t i) {
    const std::uint32_t v = data[i] | data[i + 1] << 8 | data[i + 2] << 16;
    return (v * 2654435761u) >> (32 - hashBits);
}

// `from` must lie before `at`. The two stretches may overlap, which is how a match at distance 1
// repeats a single byte many times.
int matchLength(std::span<const std::uint8_t> data, std::size_t from, std::size_t at) {
    const std::size_t limit = std::min<std::size_t>(maxMatch, data.size() - at);
    std::size_t n = 0;
    while (n < limit && data[from + n] == data[at + n]) {
        ++n;
    }
    return static_cast<int>(n);
}

// One final fixed-Huffman block; the match finder tries the last position
// of the same three bytes and the byte just before (runs).
void deflateFixed(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    BitWriter w(out);
    w.bits(1, 1); // final block
    w.bits(1, 2); // fixed Huffman codes
    // Holds the latest position for each hash, -1 for none. Older positions are overwritten, so
    // the search tries only one of them.
    std::vector<std::int64_t> head(std::size_t{1} << hashBits, -1);
    std::size_t i = 0;
    while (i < data.size()) {
        int bestLength = 0;
        std::size_t bestFrom = 0;
        if (i + minMatch <= data.size()) {
            const std::uint32_t h = hashAt(data, i);
            // Read before the slot is overwritten; otherwise the position would match itself at
            // distance 0.
            const std::int64_t candidate = head[h];
            head[h] = static_cast<std::int64_t>(i);
            // Deflate cannot express a distance above 32768.
            if (candidate >= 0 && i - static_cast<std::size_t>(candidate) <= windowSize) {
                bestLength = matchLength(data, static_cast<std::size_t>(candidate), i);
                bestFrom = static_cast<std::size_t>(candidate);
            }
            if (i > 0) {
                // Ten equal bytes become one literal and then a match of length 9 at distance 1.
                const int run = matchLength(data, i - 1, i);
                if (run > bestLength) {
                    bestLength = run;
                    bestFrom = i - 1;
                }
            }
        }
        // Shorter matches, which a hash collision can produce, have no length symbol and go out as
        // literals.
        if (bestLength >= minMatch) {
            writeMatch(w, bestLength, static_cast<int>(i - bestFrom));
            // Positions inside the match are entered too, so later data can match from there. It
            // starts at 1 because `i` itself is already stored, and the test keeps the hash within
            // the data.
            for (std::size_t k = 1; k < static_cast<std::size_t>(bestLength); ++k) {
                if (i + k + minMatch <= data.size()) {
                    head[hashAt(data, i + k)] = static_cast<std::int64_t>(i + k);
                }
            }
            i += static_cast<std::size_t>(bestLength);
        } else {
            writeLiteralOrLength(w, data[i]);
            ++i;
        }
    }
    // The end mark is written even for empty input, since a decoder stops at it and not at a byte
    // count.
    writeLiteralOrLength(w, 256);
    w.flush();
}

void putBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// The length counts the data alone, while the CRC covers type and data; that is why `typeAt` is
// taken after the length is written.
void putChunk(std::vector<std::uint8_t>& png, const char type[4],
              std::span<const std::uint8_t> data) {
    putBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    putBigEndian32(png, crc32(std::span(png).subspan(typeAt)));
}

} // namespace

// The value is inverted on entry and again on return, so passing an earlier result as `crc`
// continues that checksum over further bytes.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (const std::uint8_t b : bytes) {
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// Reducing at each step keeps both sums below 65536, so they fit the two halves of the result. No
// bytes give 1.
std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> out{0x78, 0x01}; // deflate, 32K window, fastest
    deflateFixed(bytes, out);
    // The checksum is taken over the uncompressed bytes, which a reader compares after inflating.
    putBigEndian32(out, adler32(bytes));
    return out;
}

std::vector<std::uint8_t> encodePng(const RgbImage& image) {
    std::vector<std::uint8_t> raw;
    // Each row is a filter byte and three bytes a pixel: a 2 by 2 image takes 2 * (1 + 6) = 14
    // bytes.
    raw.reserve(static_cast<std::size_t>(image.height) * (1 + image.width * 3));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t rgb = image.at(x, y);
            raw.push_back(static_cast<std::uint8_t>(rgb >> 16));
            raw.push_back(static_cast<std::uint8_t>(rgb >> 8));
            raw.push_back(static_cast<std::uint8_t>(rgb));
        }
    }
    std::vector<std::uint8_t> header;
    putBigEndian32(header, static_cast<std::uint32_t>(image.width));
    putBigEndian32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace

    // A reader expects this signature first, then IHDR, the pixel data and IEND in this order.
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlibCompress(raw));
    putChunk(png, "IEND", {});
    return png;
}

} // namespace zarnix
