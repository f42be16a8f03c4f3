// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gft.h"

#include "platform/bytes.h"

#include <algorithm>
#include <utility>

namespace zarnix {

namespace {

// Converts between Font and GFT bytes. encodeGft checks the font with holdsTogether, then writes
// header, column table and bitmap one after the other. decodeGft finds the table and bitmap
// through the header's two pointers, so they may lie elsewhere, and checks them before the
// caller's font is replaced. Both take the table's length from tableEntries.
constexpr std::size_t nameOffset = 4, nameSize = 32;
constexpr std::size_t firstCharOffset = 36, lastCharOffset = 38;
constexpr std::size_t metricsOffset = 40;
constexpr std::size_t markerOffset = 62, markerSize = 4;
constexpr std::size_t tablePointerOffset = 72, bitmapPointerOffset = 76;
constexpr std::size_t bytesPerRowOffset = 80, rowsOffset = 82;
constexpr std::uint8_t markerByte = 0x55;

// One entry a character and one more after the last: characters 32 to 126 are 95 characters and 96
// entries. Needs lastChar no lower than firstChar, or the cast wraps to a huge count.
std::size_t tableEntries(const Font& font) {
    return static_cast<std::size_t>(font.lastChar - font.firstChar) + 2;
}

// The upper limits are what the 16-bit header fields can hold. The character range is tested
// first, so tableEntries is reached only with a range it can count.
bool holdsTogether(const Font& font) {
    return font.firstChar >= 0 && font.lastChar >= font.firstChar && font.lastChar <= 0xFFFF &&
           font.height > 0 && font.height <= 0xFFFF && font.bytesPerRow > 0 &&
           font.bytesPerRow <= 0xFFFF && font.columnStart.size() == tableEntries(font) &&
           font.bitmap.size() == static_cast<std::size_t>(font.height) * font.bytesPerRow;
}

// Equal neighbours pass, as a character of no width. With 2 bytes a row the strip has 16 columns:
// 0, 5, 16 passes, while 0, 5, 17 and 0, 9, 5 fail.
bool tableFitsStrip(const Font& font) {
    int stripColumns = font.bytesPerRow * 8;
    for (std::size_t i = 0; i < font.columnStart.size(); ++i) {
        int column = font.columnStart[i];
        if (column > stripColumns || (i > 0 && column < font.columnStart[i - 1])) {
            return false;
        }
    }
    return true;
}

} // namespace

GftMetrics libraryFontMetrics(int n) {
    switch (n) {
    case 1:
        return {0, 6, 4, 2, 8, 8, 8, 0, 0, 1, 1};
    case 2:
        return {0, 6, 0, 2, 0, 8, 8, 0, 0, 1, 1};
    case 3:
        return {0, 23, 18, 14, 37, 31, 32, 0, 0, 1, 1};
    default:
        return {};
    }
}

std::vector<std::uint8_t> encodeGft(const Font& font, std::string_view name,
                                    const GftMetrics& metrics) {
    if (!holdsTogether(font)) {
        return {};
    }
    // Two bytes an entry: 96 entries put the bitmap at 84 + 192 = 276.
    std::size_t bitmapOffset = gftTableOffset + 2 * font.columnStart.size();
    // Filled with zeros, so header bytes that no field below covers stay 0.
    std::vector<std::uint8_t> out(bitmapOffset + font.bitmap.size(), 0);
    bytes::putText(out, nameOffset, nameSize, name);
    bytes::put16(out, firstCharOffset, static_cast<std::uint32_t>(font.firstChar));
    bytes::put16(out, lastCharOffset, static_cast<std::uint32_t>(font.lastChar));
    // Eleven words fill bytes 40 to 61, right up to the marker at 62.
    for (std::size_t i = 0; i < metrics.size(); ++i) {
        bytes::put16(out, metricsOffset + 2 * i, metrics[i]);
    }
    for (std::size_t i = 0; i < markerSize; ++i) {
        out[markerOffset + i] = markerByte;
    }
    // Both pointers count from the start of the GFT bytes.
    bytes::put32(out, tablePointerOffset, gftTableOffset);
    bytes::put32(out, bitmapPointerOffset, static_cast<std::uint32_t>(bitmapOffset));
    bytes::put16(out, bytesPerRowOffset, static_cast<std::uint32_t>(font.bytesPerRow));
    bytes::put16(out, rowsOffset, static_cast<std::uint32_t>(font.height));
    for (std::size_t i = 0; i < font.columnStart.size(); ++i) {
        bytes::put16(out, gftTableOffset + 2 * i, static_cast<std::uint32_t>(font.columnStart[i]));
    }
    std::copy(font.bitmap.begin(), font.bitmap.end(), out.begin() + bitmapOffset);
    return out;
}

int decodeGft(std::span<const std::uint8_t> data, Font& font) {
    // The last header field ends at byte 84, so past this check each fixed field below can be read
    // without testing its result.
    if (data.size() < gftTableOffset) {
        return kitErrorBadData;
    }
    Font decoded;
    decoded.firstChar = *bytes::u16(data, firstCharOffset);
    decoded.lastChar = *bytes::u16(data, lastCharOffset);
    decoded.bytesPerRow = *bytes::u16(data, bytesPerRowOffset);
    decoded.height = *bytes::u16(data, rowsOffset);
    std::uint32_t tableAt = *bytes::u32(data, tablePointerOffset);
    std::uint32_t bitmapAt = *bytes::u32(data, bitmapPointerOffset);
    // Has to come before tableEntries, which relies on the order of the two characters.
    if (decoded.lastChar < decoded.firstChar || decoded.height == 0 || decoded.bytesPerRow == 0) {
        return kitErrorBadData;
    }
    std::size_t entries = tableEntries(decoded);
    std::size_t bitmapSize = static_cast<std::size_t>(decoded.height) * decoded.bytesPerRow;
    if (!bytes::has(data, tableAt, 2 * entries) || !bytes::has(data, bitmapAt, bitmapSize)) {
        return kitErrorBadData;
    }
    decoded.columnStart.resize(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        decoded.columnStart[i] = *bytes::u16(data, tableAt + 2 * i);
    }
    if (!tableFitsStrip(decoded)) {
        return kitErrorBadData;
    }
    decoded.bitmap.assign(data.begin() + bitmapAt, data.begin() + bitmapAt + bitmapSize);
    // Moved out only after the last check, which is what leaves the caller's font alone on
    // failure.
    font = std::move(decoded);
    return kitOk;
}

} // namespace zarnix
