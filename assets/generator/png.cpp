/*
 * Builds a complete palette PNG in memory. encodePng puts a filter byte before each row,
 * deflateRuns compresses the rows by shortening runs of equal bytes, and BitWriter packs the
 * resulting codes into bytes. Two checksums guard the pixels: Adler-32 over the uncompressed rows,
 * inside the zlib stream, and a CRC over each finished chunk.
 */
#include "assets/generator/png.h"

#include <array>
#include <string_view>
#include <utility>

namespace zarnix::assets {

namespace {

// The table is built once, on the first call, and holds the effect of eight shift steps for each
// byte value, so the loop below needs one lookup per byte.
std::uint32_t crc32(std::span<const std::uint8_t> data) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t byte : data) {
        c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// 65521 is the largest prime below 65536, so both sums fit in 16 bits. Empty data gives 1; the
// single byte 97 gives a = 98 and b = 98, so 0x00620062.
std::uint32_t adler32(std::span<const std::uint8_t> data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// PNG and zlib store numbers high byte first: 320 becomes 00 00 01 40.
void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The length counts the data alone, while the CRC covers the type and the data; that is why the
// two are joined in a buffer first.
void appendChunk(std::vector<std::uint8_t>& png, std::string_view type,
                 const std::vector<std::uint8_t>& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    appendBigEndian(png, crc32(typed));
}

// Bits in deflate order: values least significant bit first, Huffman codes
// most significant bit first.
class BitWriter {
  public:
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bit(value >> i & 1);
        }
    }
    void code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) {
            bit(code >> i & 1);
        }
    }
    // Unused high bits of the last byte stay zero. The buffer is moved out, so the writer is spent
    // after this call.
    std::vector<std::uint8_t> finish() {
        if (used_ > 0) {
            out_.push_back(current_);
        }
        return std::move(out_);
    }

  private:
    void bit(std::uint32_t b) {
        current_ = static_cast<std::uint8_t>(current_ | b << used_);
        if (++used_ == 8) {
            out_.push_back(current_);
            current_ = 0;
            used_ = 0;
        }
    }
    std::vector<std::uint8_t> out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// The fixed Huffman code of a literal, end mark or length symbol. Literal 65 is 0x71 in 8 bits,
// literal 200 is 0x1C8 in 9, and the end mark 256 is seven zero bits.
void fixedSymbol(BitWriter& w, int symbol) {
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

// Entry i belongs to length symbol 257 + i: the shortest length it stands for and, below, how many
// extra bits are added to it.
constexpr std::array<int, 29> lengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                         15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// A match of `length` (3..258) bytes at distance 1.
void repeatLast(BitWriter& w, int length) {
    // Searching from the top finds the largest base that fits, so 258 gets its own symbol. Length
    // 20 stops at base 19, index 12: symbol 269, then the value 1 in two extra bits. A length
    // below 3 would run off the front of the table.
    int i = static_cast<int>(lengthBase.size()) - 1;
    while (lengthBase[i] > length) {
        --i;
    }
    fixedSymbol(w, 257 + i);
    w.bits(static_cast<std::uint32_t>(length - lengthBase[i]), lengthExtra[i]);
    w.code(0, 5); // distance code 0: distance 1
}

std::vector<std::uint8_t> deflateRuns(std::span<const std::uint8_t> data) {
    BitWriter w;
    w.bits(1, 1); // the last block
    w.bits(1, 2); // fixed Huffman codes
    std::size_t i = 0;
    while (i < data.size()) {
        fixedSymbol(w, data[i]);
        std::size_t run = 0;
        // Counts the equal bytes after the literal just written, up to the longest match. 300
        // equal bytes become a literal, a match of 258, another literal and a match of 40. Runs
        // under 3 are too short for a match and go out as literals.
        while (i + 1 + run < data.size() && data[i + 1 + run] == data[i] && run < 258) {
            ++run;
        }
        if (run >= 3) {
            repeatLast(w, static_cast<int>(run));
            i += run;
        }
        ++i;
    }
    // The end-of-block symbol is needed even when there is no data.
    fixedSymbol(w, 256);
    return w.finish();
}

} // namespace

std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint8_t> indices,
                                    std::span<const std::uint32_t> palette) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8 bits, palette, no interlace
    appendChunk(png, "IHDR", header);
    std::vector<std::uint8_t> colours;
    for (std::uint32_t rgb : palette) {
        colours.insert(colours.end(),
                       {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                        static_cast<std::uint8_t>(rgb)});
    }
    appendChunk(png, "PLTE", colours);
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(width + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        // The span must hold at least width x height indices, since each row is cut from it
        // unchecked.
        auto row = indices.subspan(static_cast<std::size_t>(y) * width, width);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    std::vector<std::uint8_t> zlib{0x78, 0x01};
    std::vector<std::uint8_t> deflated = deflateRuns(raw);
    zlib.insert(zlib.end(), deflated.begin(), deflated.end());
    appendBigEndian(zlib, adler32(raw));
    appendChunk(png, "IDAT", zlib);
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace zarnix::assets
