// SPDX-License-Identifier: GPL-3.0-or-later
// FONT2, the small 6 x 8 font of the colour menu and the robots' speech
// balloons: 5 x 7 letters and digits with a blank column at the right, small
// letters with descenders into the last row, and the control-code symbols
// (faces, suits, arrows, triangles) of the everyday font. Codes 128..255 have
// no glyph.
#include "assets/fonts/font_strip.h"
#include "assets/fonts/fonts.h"

namespace zarnix::assets {
namespace {

// Builds a bitmap font from letter shapes typed as rows of text. A sheet gives the character code
// of its first shape and the shapes beside it take the codes that follow, so the sheet that starts
// at 63 holds 'A', code 65, in third place. makeSmallFont has readSheets turn the sheets into a
// table of glyphs, hands codes 0 to 127 in rising order to a StripBuilder, and returns the Font
// that comes out. The typed shapes and these constants must agree: a cell is glyphWidth characters
// wide and a sheet has glyphHeight rows.
constexpr int glyphWidth = 6;
constexpr int glyphHeight = 8;
// Highest code handed to the strip. Codes 0 to 127 at 6 columns each need 768 columns, which is 96
// bytes at eight pixels a byte. One more code would need 774 columns and so a longer row.
constexpr int lastGlyph = 127;

// clang-format off
constexpr GlyphSheet smallGlyphs[] = {
    {1, {
        ".XXX.. .XXX.. ...... ..X... ..X... ..X... ...... XXXXX. ...... XXXXX.",
        "X...X. XXXXX. .X.X.. .XXX.. .XXX.. .XXX.. ...... XXXXX. .XXX.. X...X.",
        "XX.XX. X.X.X. XXXXX. XXXXX. ..X... XXXXX. .XXX.. X...X. X...X. .XXX..",
        "X...X. XXXXX. XXXXX. XXXXX. XXXXX. XXXXX. .XXX.. X...X. X...X. .XXX..",
        "X.X.X. X...X. .XXX.. .XXX.. XX.XX. ..X... .XXX.. X...X. X...X. .XXX..",
        "XX.XX. XX.XX. ..X... ..X... ..X... .XXX.. ...... XXXXX. .XXX.. X...X.",
        ".XXX.. .XXX.. ...... ...... .XXX.. ...... ...... XXXXX. ...... XXXXX.",
        "...... ...... ...... ...... ...... ...... ...... ...... ...... ......"}},
    {11, {
        "..XXX. .XXX.. ..XX.. .XXXX. X.X.X. X..... ...X.. ..X... .X.X.. .XXXX.",
        "...XX. X...X. ..X.X. .X..X. .XXX.. XX.... ..XX.. .XXX.. .X.X.. X.X.X.",
        "..X.X. X...X. ..X... .XXXX. XX.XX. XXX... .XXX.. X.X.X. .X.X.. X.X.X.",
        ".XX... .XXX.. ..X... .X..X. .XXX.. XXXX.. XXXX.. ..X... .X.X.. .XX.X.",
        "X..X.. ..X... .XX... .X..X. X.X.X. XXX... .XXX.. X.X.X. .X.X.. ..X.X.",
        "X..X.. XXXXX. XXX... XX.XX. ...... XX.... ..XX.. .XXX.. ...... ..X.X.",
        ".XX... ..X... .X.... XX.XX. ...... X..... ...X.. ..X... .X.X.. ..X.X.",
        "...... ...... ...... ...... ...... ...... ...... ...... ...... ......"}},
    {21, {
        ".XXX.. ...... ..X... ..X... ..X... ...... ...... ...... ...... ......",
        "X..... ...... .XXX.. .XXX.. ..X... ..X... ..X... ...... .X.X.. ..X...",
        ".XX... ...... X.X.X. X.X.X. ..X... ...X.. .X.... X..... X...X. .XXX..",
        "X..X.. ...... ..X... ..X... ..X... XXXXX. XXXXX. X..... XXXXX. XXXXX.",
        ".XX... XXXXX. X.X.X. ..X... X.X.X. ...X.. .X.... XXXXX. X...X. XXXXX.",
        "...X.. XXXXX. .XXX.. ..X... .XXX.. ..X... ..X... ...... .X.X.. ......",
        "XXX... ...... ..X... ..X... ..X... ...... ...... ...... ...... ......",
        "...... ...... XXXXX. ...... ...... ...... ...... ...... ...... ......"}},
    {31, {
        "......",
        "XXXXX.",
        "XXXXX.",
        ".XXX..",
        "..X...",
        "......",
        "......",
        "......"}},
    {33, {
        "..X... .X.X.. .X.X.. ..X... XX.... .XX... ..X... ...X.. .X.... ......",
        "..X... .X.X.. .X.X.. .XXXX. XX..X. X..X.. ..X... ..X... ..X... ..X...",
        "..X... .X.X.. XXXXX. X.X... ...X.. X.X... .X.... .X.... ...X.. X.X.X.",
        "..X... ...... .X.X.. .XXX.. ..X... .X.... ...... .X.... ...X.. .XXX..",
        "..X... ...... XXXXX. ..X.X. .X.... X.X.X. ...... .X.... ...X.. X.X.X.",
        "...... ...... .X.X.. XXXX.. X..XX. X..X.. ...... ..X... ..X... ..X...",
        "..X... ...... .X.X.. ..X... ...XX. .XX.X. ...... ...X.. .X.... ......",
        "...... ...... ...... ...... ...... ...... ...... ...... ...... ......"}},
    {43, {
        "...... ...... ...... ...... ...... .XXX.. ..X... .XXX.. .XXX.. ...X..",
        "..X... ...... ...... ...... ....X. X...X. .XX... X...X. X...X. ..XX..",
        "..X... ...... ...... ...... ...X.. X..XX. ..X... ....X. ....X. .X.X..",
        "XXXXX. ...... XXXXX. ...... ..X... X.X.X. ..X... ..XX.. ..XX.. X..X..",
        "..X... ...... ...... ...... .X.... XX..X. ..X... .X.... ....X. XXXXX.",
        "..X... .XX... ...... .XX... X..... X...X. ..X... X..... X...X. ...X..",
        "...... ..X... ...... .XX... ...... .XXX.. .XXX.. XXXXX. .XXX.. ...X..",
        "...... .X.... ...... ...... ...... ...... ...... ...... ...... ......"}},
    {53, {
        "XXXXX. ..XX.. XXXXX. .XXX.. .XXX.. ...... ...... ...X.. ...... .X....",
        "X..... .X.... ....X. X...X. X...X. .XX... .XX... ..X... ...... ..X...",
        "XXXX.. X..... ...X.. X...X. X...X. .XX... .XX... .X.... XXXXX. ...X..",
        "....X. XXXX.. ..X... .XXX.. .XXXX. ...... ...... X..... ...... ....X.",
        "....X. X...X. .X.... X...X. ....X. .XX... .XX... .X.... XXXXX. ...X..",
        "X...X. X...X. .X.... X...X. ...X.. .XX... ..X... ..X... ...... ..X...",
        ".XXX.. .XXX.. .X.... .XXX.. .XX... ...... .X.... ...X.. ...... .X....",
        "...... ...... ...... ...... ...... ...... ...... ...... ...... ......"}},
    {63, {
        ".XXX.. .XXX.. .XXX.. XXXX.. .XXX.. XXX... XXXXX. XXXXX. .XXX.. X...X.",
        "X...X. X...X. X...X. X...X. X...X. X..X.. X..... X..... X...X. X...X.",
        "....X. X.XXX. X...X. X...X. X..... X...X. X..... X..... X..... X...X.",
        "...X.. X.X.X. XXXXX. XXXX.. X..... X...X. XXXX.. XXXX.. X.XXX. XXXXX.",
        "..X... X.XX.. X...X. X...X. X..... X...X. X..... X..... X...X. X...X.",
        "...... X..... X...X. X...X. X...X. X..X.. X..... X..... X...X. X...X.",
        "..X... .XXX.. X...X. XXXX.. .XXX.. XXX... XXXXX. X..... .XXXX. X...X.",
        "...... ...... ...... ...... ...... ...... ...... ...... ...... ......"}},
    {73, {
        ".XXX.. ..XXX. X...X. X..... X...X. X...X. .XXX.. XXXX.. .XXX.. XXXX..",
        "..X... ...X.. X..X.. X..... XX.XX. X...X. X...X. X...X. X...X. X...X.",
        "..X... ...X.. X.X... X..... X.X.X. XX..X. X...X. X...X. X...X. X...X.",
        "..X... ...X.. XX.... X..... X.X.X. X.X.X. X...X. XXXX.. X...X. XXXX..",
        "..X... ...X.. X.X... X..... X...X. X..XX. X...X. X..... X.X.X. X.X...",
        "..X... X..X.. X..X.. X..... X...X. X...X. X...X. X..... X..X.. X..X..",
        ".XXX.. .XX... X...X. XXXXX. X...X. X...X. .XXX.. X..... .XX.X. X...X.",
        "...... ...... ...... ...... ...... ...... ...... ...... ...... ......"}},
    {83, {
        ".XXXX. XXXXX. X...X. X...X. X...X. X...X. X...X. XXXXX. .XXX.. ......",
        "X..... ..X... X...X. X...X. X...X. X...X. X...X. ....X. .X.... X.....",
        "X..... ..X... X...X. X...X. X...X. .X.X.. .X.X.. ...X.. .X.... .X....",
        ".XXX.. ..X... X...X. X...X. X.X.X. ..X... ..X... ..X... .X.... ..X...",
        "....X. ..X... X...X. X...X. X.X.X. .X.X.. ..X... .X.... .X.... ...X..",
        "....X. ..X... X...X. .X.X.. X.X.X. X...X. ..X... X..... .X.... ....X.",
        "XXXX.. ..X... .XXX.. ..X... .X.X.. X...X. ..X... XXXXX. .XXX.. ......",
        "...... ...... ...... ...... ...... ...... ...... ...... ...... ......"}},
    {93, {
        ".XXX.. ..X... ...... .X.... ...... X..... ...... ....X. ...... ..XX..",
        "...X.. .X.X.. ...... ..X... ...... X..... ...... ....X. ...... .X..X.",
        "...X.. X...X. ...... ...X.. .XXX.. XXXX.. .XXX.. .XXXX. .XXX.. .X....",
        "...X.. ...... ...... ...... ....X. X...X. X..... X...X. X...X. XXX...",
        "...X.. ...... ...... ...... .XXXX. X...X. X..... X...X. XXXXX. .X....",
        "...X.. ...... ...... ...... X...X. X...X. X...X. X...X. X..... .X....",
        ".XXX.. ...... ...... ...... .XXXX. XXXX.. .XXX.. .XXXX. .XXX.. .X....",
        "...... ...... XXXXX. ...... ...... ...... ...... ...... ...... ......"}},
    {103, {
        "...... X..... ..X... ...X.. X..... .XX... ...... ...... ...... ......",
        "...... X..... ...... ...... X..... ..X... ...... ...... ...... ......",
        ".XXXX. X.XX.. .XX... ..XX.. X..X.. ..X... XX.X.. X.XX.. .XXX.. XXXX..",
        "X...X. XX..X. ..X... ...X.. X.X... ..X... X.X.X. XX..X. X...X. X...X.",
        "X...X. X...X. ..X... ...X.. XX.... ..X... X.X.X. X...X. X...X. X...X.",
        ".XXXX. X...X. ..X... ...X.. X.X... ..X... X.X.X. X...X. X...X. XXXX..",
        "....X. X...X. .XXX.. X..X.. X..X.. .XXX.. X...X. X...X. .XXX.. X.....",
        ".XXX.. ...... ...... .XX... ...... ...... ...... ...... ...... X....."}},
    {113, {
        "...... ...... ...... .X.... ...... ...... ...... ...... ...... ......",
        "...... ...... ...... .X.... ...... ...... ...... ...... ...... ......",
        ".XXXX. X.XX.. .XXXX. XXX... X...X. X...X. X...X. X...X. X...X. XXXXX.",
        "X...X. XX..X. X..... .X.... X...X. X...X. X...X. .X.X.. X...X. ...X..",
        "X...X. X..... .XXX.. .X.... X...X. X...X. X.X.X. ..X... X...X. ..X...",
        ".XXXX. X..... ....X. .X..X. X..XX. .X.X.. X.X.X. .X.X.. .XXXX. .X....",
        "....X. X..... XXXX.. ..XX.. .XX.X. ..X... .X.X.. X...X. ....X. XXXXX.",
        "....X. ...... ...... ...... ...... ...... ...... ...... .XXX.. ......"}},
    {123, {
        "...X.. ..X... .X.... .X..X. ..X...",
        "..X... ..X... ..X... X.XX.. .X.X..",
        "..X... ..X... ..X... ...... X...X.",
        ".X.... ..X... ...X.. ...... X...X.",
        "..X... ..X... ..X... ...... X...X.",
        "..X... ..X... ..X... ...... XXXXX.",
        "...X.. ..X... .X.... ...... ......",
        "...... ...... ...... ...... ......"}},
};
// clang-format on

} // namespace

// Two codes up to 127 have no shape in the sheets: 0, and 32, the space, which falls between the
// sheet that holds only 31 and the one that starts at 33. They are still added at full width, so a
// space moves text on by six pixels just as a letter does. The result must match the entry for
// font 2 in fontLayouts (first and last code, height, bytes a row, file size), or checkedFontBytes
// stops the build.
Font makeSmallFont() {
    // The width tells how many characters of a typed row belong to one glyph, the blank right-hand
    // column included. The single space between two cells only separates them and takes no column
    // in the font: a row of ten cells is 69 characters long, 60 of them pixels.
    const auto glyphs = readSheets(smallGlyphs, glyphWidth);
    // First code, last code, rows and bytes a row, the same numbers that fontLayouts lists for
    // font 2. The range runs to 255 although the loop stops at 127, because the table asks for 255
    // as the last code. The 96 bytes have room for exactly the 768 columns added below, so a
    // change to the glyph width or to the number of glyphs has to change this number and the table
    // together.
    StripBuilder strip(0, 255, glyphHeight, 96);
    for (int code = 0; code <= lastGlyph; ++code) {
        // Refers to a glyph held by the table, which lives until the function returns, so the
        // reference that the lambda captures stays good for the whole call to addGlyph.
        const BitGlyph& glyph = glyphs[code];
        // The width passed is the fixed glyphWidth and not glyph.width, which is 0 for a code
        // without a shape. With that 0 the space would get no columns and words would run
        // together.
        strip.addGlyph(code, glyphWidth, [&glyph](int col, int row) {
            // The width test comes first, so pixel is not asked about a glyph without a shape;
            // codes 0 and 32 answer blank for every column and row. For 'A', whose top row is
            // typed .XXX.., column 0 of row 0 is blank and column 1 is ink.
            return glyph.width != 0 && glyph.pixel(col, row);
        });
    }
    return strip.finish();
}

} // namespace zarnix::assets
