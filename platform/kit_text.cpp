// SPDX-License-Identifier: GPL-3.0-or-later
// Text: the fonts of the library drawn with justification and colours, the
// built-in 8 x 8 character set on the 40 x 25 grid, and the 80 x 25 text
// screen.
//
// Text settings:
// - setTextJustify: horizontal 1 left, 2 centre, 4 right; vertical 8 top,
//   4 centre, 2 bottom (1 is taken as bottom too). The point given to
//   drawText is that edge or centre of the text's box: the sum of the glyph
//   widths by the font's height. Centred text starts half its size (rounded
//   down) before the point, so an even size puts the point on the second of
//   the two middle pixels.
// - setTextFlags: 32 draws only the set pixels of the glyphs and leaves the
//   background under the text as it is; without it each glyph cell is first
//   painted in the background colour. Other bits are kept but change
//   nothing. The flags are a style of the font in use: they hold for its
//   text until useFont chooses a font, which starts plain again. Everyday
//   text is blanked by drawing blanks over it, which a see-through style
//   left behind would break.
#include "platform/kit.h"

#include "platform/events.h"

#include <algorithm>

namespace zarnix {

namespace {

constexpr int flagTransparent = 32;
constexpr int gridColumns = 40;
constexpr int gridRows = 25;
constexpr int cell = 8;

void setPixel(KitState& s, long long x, long long y, int colour) {
    if (x >= 0 && x < screenWidth && y >= 0 && y < screenHeight) {
        s.screen[static_cast<std::size_t>(y) * screenWidth + static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>(colour & 3);
    }
}

int textWidth(const Font& font, std::string_view text) {
    int width = 0;
    for (char c : text) {
        width += font.widthOf(static_cast<unsigned char>(c));
    }
    return width;
}

int alignedStart(int point, int size, int alignment, bool horizontal) {
    const int centre = horizontal ? 2 : 4;
    if (alignment == centre) {
        return point - size / 2;
    }
    const bool far = horizontal ? alignment == 4 : (alignment == 2 || alignment == 1);
    return far ? point - size + 1 : point;
}

void drawRomGlyph(KitState& s, unsigned char code, int x, int y, int fg, int bg) {
    const auto glyphs = romFont();
    for (int row = 0; row < cell; ++row) {
        const std::uint8_t bits = glyphs[static_cast<std::size_t>(code) * cell + row];
        for (int col = 0; col < cell; ++col) {
            setPixel(s, x + col, y + row, (bits & (0x80 >> col)) != 0 ? fg : bg);
        }
    }
}

TextCell& textCell(KitState& s, int row, int column) {
    return s.textScreen[static_cast<std::size_t>(row - 1) * textColumns +
                        static_cast<std::size_t>(column - 1)];
}

void scrollTextScreen(KitState& s) {
    std::copy(s.textScreen.begin() + textColumns, s.textScreen.end(), s.textScreen.begin());
    const TextCell blank{' ', static_cast<std::uint8_t>(s.textForeground),
                         static_cast<std::uint8_t>(s.textBackground)};
    std::fill(s.textScreen.end() - textColumns, s.textScreen.end(), blank);
}

// Whether the next character goes to a new row: column 80 was just filled
// (a cursor moved since, by a locate or a mode switch, cancels that).
bool wrapDue(const KitState& s) {
    return s.textWrapPending && s.textCursorColumn == textColumns;
}

void newTextRow(KitState& s) {
    s.textCursorColumn = 1;
    s.textWrapPending = false;
    if (s.textCursorRow == textRows) {
        scrollTextScreen(s);
    } else {
        ++s.textCursorRow;
    }
}

} // namespace

int Font::widthOf(int code) const {
    if (code < firstChar || code > lastChar) {
        return 0;
    }
    const auto i = static_cast<std::size_t>(code - firstChar);
    if (i + 1 >= columnStart.size()) {
        return 0;
    }
    return std::max(0, columnStart[i + 1] - columnStart[i]);
}

bool Font::pixel(int code, int col, int row) const {
    if (col < 0 || col >= widthOf(code) || row < 0 || row >= height) {
        return false;
    }
    const long long column = columnStart[static_cast<std::size_t>(code - firstChar)] + col;
    const long long byte = static_cast<long long>(row) * bytesPerRow + column / 8;
    if (column < 0 || column / 8 >= bytesPerRow || byte >= static_cast<long long>(bitmap.size())) {
        return false;
    }
    return (bitmap[static_cast<std::size_t>(byte)] & (0x80 >> (column % 8))) != 0;
}

int Kit::useFont(int font) {
    if (font < 1 || font > 3 || !state_.fonts[static_cast<std::size_t>(font)]) {
        return kitErrorBadFont;
    }
    state_.currentFont = font;
    state_.textFlags = 0;
    return kitOk;
}

int Kit::setTextColours(int fg, int bg) {
    if (fg < 0 || fg > 3 || bg < 0 || bg > 3) {
        return kitErrorBadArgument;
    }
    state_.textFg = fg;
    state_.textBg = bg;
    return kitOk;
}

int Kit::setTextJustify(int horizontal, int vertical) {
    const bool knownH = horizontal == 1 || horizontal == 2 || horizontal == 4;
    const bool knownV = vertical == 1 || vertical == 2 || vertical == 4 || vertical == 8;
    if (!knownH || !knownV) {
        return kitErrorBadArgument;
    }
    state_.justifyH = horizontal;
    state_.justifyV = vertical;
    return kitOk;
}

int Kit::setTextFlags(int flags) {
    if (flags < 0 || flags > 0xFFFF) {
        return kitErrorBadArgument;
    }
    state_.textFlags = flags;
    return kitOk;
}

int Kit::drawText(std::string_view text, int x, int y) {
    if (state_.currentFont < 1 || state_.currentFont > 3 ||
        !state_.fonts[static_cast<std::size_t>(state_.currentFont)]) {
        return kitErrorBadFont;
    }
    const Font& font = *state_.fonts[static_cast<std::size_t>(state_.currentFont)];
    const int left = alignedStart(x, textWidth(font, text), state_.justifyH, true);
    const int top = alignedStart(y, font.height, state_.justifyV, false);
    const bool transparent = (state_.textFlags & flagTransparent) != 0;
    int penX = left;
    for (char ch : text) {
        const int code = static_cast<unsigned char>(ch);
        const int width = font.widthOf(code);
        for (int col = 0; col < width; ++col) {
            for (int row = 0; row < font.height; ++row) {
                if (font.pixel(code, col, row)) {
                    setPixel(state_, static_cast<long long>(penX) + col, top + row, state_.textFg);
                } else if (!transparent) {
                    setPixel(state_, static_cast<long long>(penX) + col, top + row, state_.textBg);
                }
            }
        }
        penX += width;
    }
    drawChanged();
    if (events_ != nullptr) {
        events_->text(left, top, state_.textFg, state_.currentFont, text);
    }
    return kitOk;
}

void Kit::printText(int row, int column, std::string_view text) {
    const int x = (column - 1) * cell;
    const int y = (row - 1) * cell;
    if (row >= 1 && row <= gridRows) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const long long c = static_cast<long long>(column) + static_cast<long long>(i);
            if (c >= 1 && c <= gridColumns) {
                drawRomGlyph(state_, static_cast<unsigned char>(text[i]),
                             static_cast<int>((c - 1) * cell), y, 3, 0);
            }
        }
        drawChanged();
    }
    if (events_ != nullptr) {
        events_->text(x, y, 3, 0, text);
    }
}

void Kit::textClear() {
    const TextCell blank{' ', static_cast<std::uint8_t>(state_.textForeground),
                         static_cast<std::uint8_t>(state_.textBackground)};
    state_.textScreen.fill(blank);
    state_.textCursorRow = 1;
    state_.textCursorColumn = 1;
    state_.textWrapPending = false;
    drawChanged();
}

void Kit::textLocate(int row, int column) {
    state_.textCursorRow = std::clamp(row, 1, textRows);
    state_.textCursorColumn = std::clamp(column, 1, textColumns);
    state_.textWrapPending = false;
}

void Kit::textColour(int foreground, int background) {
    state_.textForeground = foreground & 15;
    state_.textBackground = background & 15;
}

// Prints at the cursor. A character after column 80 goes to the start of the
// next row, and one below row 25 scrolls the screen up a row first; "\n"
// starts a new row and "\r" returns to column 1.
void Kit::textPrint(std::string_view text) {
    if (events_ != nullptr) {
        const bool wrap = wrapDue(state_);
        events_->textScreen(
            wrap ? std::min(state_.textCursorRow + 1, textRows) : state_.textCursorRow,
            wrap ? 1 : state_.textCursorColumn, state_.textForeground, state_.textBackground, text);
    }
    for (char ch : text) {
        if (ch == '\n') {
            newTextRow(state_);
            continue;
        }
        if (ch == '\r') {
            state_.textCursorColumn = 1;
            state_.textWrapPending = false;
            continue;
        }
        if (wrapDue(state_)) {
            newTextRow(state_);
        }
        textCell(state_, state_.textCursorRow, state_.textCursorColumn) = TextCell{
            static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(state_.textForeground),
            static_cast<std::uint8_t>(state_.textBackground)};
        if (state_.textCursorColumn == textColumns) {
            state_.textWrapPending = true;
        } else {
            ++state_.textCursorColumn;
        }
    }
    drawChanged();
}

} // namespace zarnix
