// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pcx.h"

#include "platform/bytes.h"

#include <algorithm>
#include <utility>

namespace zarnix {

namespace {

// Converts pictures of four colours to and from PCX, four pixels to a byte behind a 128-byte
// header. Encoding writes the header, then packs and run-length codes each row separately.
// Decoding checks the header, expands the whole body into scan lines, and only then unpacks
// pixels. Both directions must agree that the leftmost pixel sits in a byte's top two bits.
constexpr std::uint8_t pcxManufacturer = 10;
constexpr std::uint8_t pcxVersion = 5;
constexpr std::uint8_t pcxRunLength = 1;
// The two top bits mark a count byte, leaving six bits for the count, hence the longest run of 63.
constexpr std::uint8_t pcxRunMarker = 0xC0;
constexpr int pcxLongestRun = 63;

// The PC's sixteen colours, completing the header palette after the four
// drawing colours.
constexpr std::array<std::uint32_t, 16> pcColours{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Two bits a pixel, rounded up to whole bytes: 9 pixels take (18 + 7) / 8 = 3.
int packedRowBytes(int width) {
    return (width * 2 + 7) / 8;
}
// Scan lines are stored with an even byte count, so the 3 bytes of a 9-pixel row become 4. packRow
// leaves the added byte 0.
int evenRowBytes(int width) {
    return (packedRowBytes(width) + 1) / 2 * 2;
}

// Fills bytes 16 to 63 of the header with sixteen triples in red, green, blue order, so `out` must
// already have its full header size.
void writePalette(std::vector<std::uint8_t>& out, const PcxOptions& options) {
    for (int i = 0; i < 16; ++i) {
        std::uint32_t rgb = i < 4 ? options.colours[i] : pcColours[i];
        out[16 + i * 3] = static_cast<std::uint8_t>(rgb >> 16);
        out[16 + i * 3 + 1] = static_cast<std::uint8_t>(rgb >> 8);
        out[16 + i * 3 + 2] = static_cast<std::uint8_t>(rgb);
    }
}

std::vector<std::uint8_t> pcxHeader(const Picture& picture, const PcxOptions& options) {
    std::vector<std::uint8_t> out(pcxHeaderSize, 0);
    out[0] = pcxManufacturer;
    out[1] = pcxVersion;
    out[2] = pcxRunLength;
    out[3] = 2; // bits a pixel
    bytes::put16(out, 4, static_cast<std::uint32_t>(options.originX));
    bytes::put16(out, 6, static_cast<std::uint32_t>(options.originY));
    // The window's corners are inclusive: width 320 at origin 0 stores 319. readLayout adds the 1
    // back.
    bytes::put16(out, 8, static_cast<std::uint32_t>(options.originX + picture.width - 1));
    bytes::put16(out, 10, static_cast<std::uint32_t>(options.originY + picture.height - 1));
    bytes::put16(out, 12, screenWidth);
    bytes::put16(out, 14, screenHeight);
    writePalette(out, options);
    out[65] = 1; // planes
    bytes::put16(out, 66, static_cast<std::uint32_t>(evenRowBytes(picture.width)));
    bytes::put16(out, 68, 1); // colour palette
    bytes::put16(out, 70, screenWidth);
    bytes::put16(out, 72, screenHeight);
    return out;
}

std::vector<std::uint8_t> packRow(const Picture& picture, int y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(evenRowBytes(picture.width)), 0);
    for (int x = 0; x < picture.width; ++x) {
        // Pixel 5 goes into byte 1 with shift 4, the second pair of bits from the top.
        int shift = 6 - (x % 4) * 2;
        row[x / 4] |= static_cast<std::uint8_t>((picture.at(x, y) & 3) << shift);
    }
    return row;
}

void appendRunLength(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& row) {
    std::size_t i = 0;
    while (i < row.size()) {
        std::uint8_t value = row[i];
        std::size_t run = 1;
        // Longer runs are split: 80 equal bytes become a run of 63 and one of 17.
        while (i + run < row.size() && row[i + run] == value && run < pcxLongestRun) {
            ++run;
        }
        // A single byte of 0xC0 or more needs a count of 1, or a reader would take it for a count
        // itself. One 0xFF is written as C1 FF, while one 0x55 stays as it is.
        if (run > 1 || value >= pcxRunMarker) {
            out.push_back(static_cast<std::uint8_t>(pcxRunMarker | run));
        }
        out.push_back(value);
        i += run;
    }
}

struct PcxLayout {
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
};

// The size test comes first because the fixed header positions are read without further checks.
// `layout` is meaningful only when the result is true.
bool readLayout(std::span<const std::uint8_t> data, PcxLayout& layout) {
    if (data.size() < pcxHeaderSize || data[0] != pcxManufacturer || data[2] != pcxRunLength ||
        data[3] != 2 || data[65] != 1) {
        return false;
    }
    int xMin = *bytes::u16(data, 4), yMin = *bytes::u16(data, 6);
    int xMax = *bytes::u16(data, 8), yMax = *bytes::u16(data, 10);
    int rowBytes = *bytes::u16(data, 66);
    if (xMax < xMin || yMax < yMin) {
        return false;
    }
    layout.width = xMax - xMin + 1;
    layout.height = yMax - yMin + 1;
    layout.rowBytes = static_cast<std::size_t>(rowBytes);
    return rowBytes >= packedRowBytes(layout.width);
}

// The decoded scan-line bytes, or an empty vector when the data ends first.
// Runs may cross the end of a scan line, as some writers let them.
std::vector<std::uint8_t> expandRunLength(std::span<const std::uint8_t> data, std::size_t total) {
    std::vector<std::uint8_t> out;
    std::size_t i = pcxHeaderSize;
    while (out.size() < total) {
        if (i >= data.size()) {
            return {};
        }
        std::uint8_t byte = data[i++];
        std::size_t run = 1;
        if ((byte & pcxRunMarker) == pcxRunMarker) {
            if (i >= data.size()) {
                return {};
            }
            // A count of 0 adds nothing, but it has still consumed input, so the loop ends in any
            // case.
            run = byte & 0x3F;
            byte = data[i++];
        }
        // The last run is cut at `total`, so a finished result has exactly that size.
        out.insert(out.end(), std::min(run, total - out.size()), byte);
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> encodePcx(const Picture& picture, const PcxOptions& options) {
    // The pixel count is checked here because the rows are later read by coordinates alone.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height) {
        return {};
    }
    std::vector<std::uint8_t> out = pcxHeader(picture, options);
    for (int y = 0; y < picture.height; ++y) {
        appendRunLength(out, packRow(picture, y));
    }
    return out;
}

int decodePcx(std::span<const std::uint8_t> bytes, Picture& picture) {
    PcxLayout layout;
    if (!readLayout(bytes, layout)) {
        return kitErrorBadData;
    }
    std::size_t total = layout.rowBytes * static_cast<std::size_t>(layout.height);
    std::vector<std::uint8_t> lines = expandRunLength(bytes, total);
    // An accepted layout has at least one row of at least one byte, so `total` is never 0 and the
    // empty failure result cannot pass for a picture.
    if (lines.size() != total) {
        return kitErrorBadData;
    }
    // Built apart and moved over at the end, which is what leaves the caller's picture alone on
    // failure.
    Picture decoded;
    decoded.width = layout.width;
    decoded.height = layout.height;
    decoded.pixels.resize(static_cast<std::size_t>(layout.width) * layout.height);
    for (int y = 0; y < layout.height; ++y) {
        // Rows are spaced by the header's byte count, not by the width, so padding at the end of a
        // line is stepped over.
        const std::uint8_t* row = lines.data() + layout.rowBytes * y;
        for (int x = 0; x < layout.width; ++x) {
            int shift = 6 - (x % 4) * 2;
            decoded.pixels[static_cast<std::size_t>(y) * layout.width + x] =
                static_cast<std::uint8_t>(row[x / 4] >> shift & 3);
        }
    }
    picture = std::move(decoded);
    return kitOk;
}

} // namespace zarnix
