// SPDX-License-Identifier: GPL-3.0-or-later
// Draws each font of the program into a picture for looking at: the
// built-in character set and FONT1 as 16 x 16 grids, FONT2 as a grid of its
// 128 glyphs, FONT3 as its glyph row and the praise words; then sample text.
// Writes PBM files (black ink on white) into the folder given.
#include "assets/asset_sources.h"
#include "platform/kit.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using zarnix::Font;

// Renders fonts into one-bit pictures and saves them as text bitmaps. main turns the built-in set
// into the same Font form as the three library fonts, so the same drawing functions serve all
// four. grid sizes a sheet, places the glyphs and adds sample lines, going through drawText and
// drawGlyph down to Sheet::set; FONT3 skips the grid and gets a list of words. A sheet that cannot
// be opened for writing makes the exit code 1, after the others have been tried.
struct Sheet {
    int width, height;
    std::vector<char> ink;
    Sheet(int w, int h) : width(w), height(h), ink(static_cast<std::size_t>(w) * h, 0) {}
    void set(int x, int y) {
        // Points outside the sheet are dropped, so a line of text wider than the sheet is cut off
        // rather than running into the next row or past the buffer.
        if (x >= 0 && x < width && y >= 0 && y < height) {
            ink[static_cast<std::size_t>(y) * width + x] = 1;
        }
    }
    bool write(const std::string& path) const {
        std::ofstream out(path);
        out << "P1\n" << width << ' ' << height << '\n';
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                out << (ink[static_cast<std::size_t>(y) * width + x] ? '1' : '0')
                    << (x + 1 < width ? ' ' : '\n');
            }
        }
        return static_cast<bool>(out);
    }
};

Font romAsFont() {
    Font font;
    font.firstChar = 0;
    font.lastChar = 255;
    font.height = 8;
    font.bytesPerRow = 256;
    // 257 starts for 256 glyphs: the extra one, 2048, closes code 255 so that its width comes out
    // as 8.
    for (int c = 0; c <= 256; ++c) {
        font.columnStart.push_back(c * 8);
    }
    font.bitmap.assign(256 * 8, 0);
    const auto rom = zarnix::romFont();
    for (int c = 0; c < 256; ++c) {
        for (int row = 0; row < 8; ++row) {
            // The built-in set keeps the eight bytes of a glyph together, while a Font keeps row 0
            // of all glyphs, then row 1 and so on. For code 65, row 2, byte 65 * 8 + 2 = 522 goes
            // to 2 * 256 + 65 = 577.
            font.bitmap[static_cast<std::size_t>(row) * 256 + c] = rom[c * 8 + row];
        }
    }
    return font;
}

int drawGlyph(Sheet& sheet, const Font& font, int code, int x, int y) {
    const int width = font.widthOf(code);
    for (int row = 0; row < font.height; ++row) {
        for (int col = 0; col < width; ++col) {
            if (font.pixel(code, col, row)) {
                sheet.set(x + col, y + row);
            }
        }
    }
    return width;
}

void drawText(Sheet& sheet, const Font& font, const std::string& text, int x, int y) {
    for (char c : text) {
        // The cast keeps codes above 127 from turning negative where char is signed; the marker
        // and ramp glyphs all lie there.
        x += drawGlyph(sheet, font, static_cast<unsigned char>(c), x, y);
    }
}

// Glyphs in a grid, one cell a code with a gap of two pixels, then text.
Sheet grid(const Font& font, int first, int last, int perRow, int cellWidth,
           const std::vector<std::string>& samples) {
    const int rows = (last - first) / perRow + 1;
    const int pitchX = cellWidth + 2;
    const int pitchY = font.height + 2;
    const int textTop = rows * pitchY + 4;
    int width = perRow * pitchX + 2;
    for (const std::string& text : samples) {
        int textWidth = 4;
        for (char c : text) {
            textWidth += font.widthOf(static_cast<unsigned char>(c));
        }
        // The sheet grows to its longest sample: 47 characters of 8 pixels need 380 with the
        // margin, more than the 162 of the grid.
        width = std::max(width, textWidth);
    }
    Sheet sheet(width, textTop + static_cast<int>(samples.size()) * (font.height + 2) + 2);
    for (int code = first; code <= last; ++code) {
        const int i = code - first;
        // With 16 cells a row and glyphs of 8 by 8 the pitch is 10. Code 65 is then column 1 of
        // row 4 and lands at x = 12, y = 42.
        drawGlyph(sheet, font, code, 2 + (i % perRow) * pitchX, 2 + (i / perRow) * pitchY);
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        drawText(sheet, font, samples[i], 2, textTop + static_cast<int>(i) * (font.height + 2));
    }
    return sheet;
}

std::string codes(std::initializer_list<int> list) {
    std::string text;
    for (int c : list) {
        text += static_cast<char>(c);
    }
    return text;
}

std::string helpMarquee() {
    std::string text = "  ";
    // The ramp rises over 230 to 235 and falls over 236 to 241, with the arrowheads 242 and 243
    // pointing inwards at the text.
    for (int c = 230; c <= 235; ++c) {
        text += static_cast<char>(c);
    }
    text += static_cast<char>(242);
    text += "PRESS ESC TO EXIT!";
    text += static_cast<char>(243);
    for (int c = 236; c <= 241; ++c) {
        text += static_cast<char>(c);
    }
    return text + "  ";
}

std::string alternateCapitals(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            // A to Z move to 135 to 160, where FONT1 has its lowered capitals: A is 65 + 70 = 135.
            // Spaces and other characters stay as they are.
            c = static_cast<char>(c + 70);
        }
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    const std::vector<std::string> everydayText = {
        "PRESS SPACEBAR TO CONTINUE",
        alternateCapitals("PRESS SPACEBAR TO CONTINUE"),
        helpMarquee(),
        codes({17, 203, 203, 203, 203, 16}) + " HIGHEST NUMBER " +
            codes({17, 203, 203, 203, 203, 16}),
        codes({227}) + " Z" + codes({227}) + "A" + codes({227}) + "R " + codes({15}) + " WOW! " +
            codes({1, 2, 7, 9, 24, 26, 25, 27}),
        "The quick brown fox jumps over 1,234 lazy dogs?",
    };
    std::string markers;
    for (int c = 180; c <= 193; ++c) {
        markers += static_cast<char>(c);
        markers += ' ';
    }
    std::vector<std::string> font1Text = everydayText;
    font1Text.push_back(markers);

    const Font rom = romAsFont();
    const Font font1 = zarnix::assets::makeFont(1);
    const Font font2 = zarnix::assets::makeFont(2);
    const Font font3 = zarnix::assets::makeFont(3);

    bool ok = grid(rom, 0, 255, 16, 8, everydayText).write(folder + "/rom-font.pbm");
    // The write comes before ok, since ok && write would skip the remaining sheets after the first
    // failure.
    ok = grid(font1, 0, 255, 16, 8, font1Text).write(folder + "/font1.pbm") && ok;
    ok = grid(font2,
              0,
              127,
              16,
              6,
              {"LIGHT MAGENTA  LT GREEN",
               "Hello, robot! 0123456789",
               "HEY THERE, WHAT ARE",
               "jumpy quiz: (x+y)*2 = 10?"})
             .write(folder + "/font2.pbm") &&
         ok;
    const std::vector<std::string> words = {"EXCELLENT!",
                                            "AWESOME!",
                                            "FANTASTIC!",
                                            "SPECTACULAR!",
                                            "GREAT!",
                                            "SUPERB!",
                                            "SPLENDID!",
                                            "WOW! 1+2-3*",
                                            "ABCDEFGHIJKLM",
                                            "NOPQRSTUVWXYZ",
                                            "0123456789!*+-"};
    Sheet large(340, static_cast<int>(words.size()) * (font3.height + 4) + 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
        drawText(large, font3, words[i], 4, 4 + static_cast<int>(i) * (font3.height + 4));
    }
    ok = large.write(folder + "/font3.pbm") && ok;
    if (!ok) {
        std::fprintf(stderr, "could not write the font sheets into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
