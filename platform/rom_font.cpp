// SPDX-License-Identifier: GPL-3.0-or-later
// The PC's built-in 8 x 8 character set, our own drawing: the text screen,
// printText and the kit's error report use it, and font 1 starts from it.
//
// Most glyphs are drawn below as pixel maps; the accented small letters are
// composed from a letter and an accent, and the shades, the box-drawing set
// and the blocks are produced by code so that their lines meet exactly.
#include "platform/kit.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace zarnix {
namespace {

// Builds a 2048-byte bitmap font at compile time and hands out a read-only view of it. Glyph c
// occupies bytes c * 8 to c * 8 + 7, one byte per pixel row from the top, the high bit being the
// leftmost pixel. buildRomFont passes a zeroed table through the draw functions, each filling its
// own set of codes. The hand-drawn sheets go first, because accented letters copy their bodies out
// of the table. Box glyphs go through GlyphCanvas, which adds pixels to those already set, so
// vertical and horizontal strokes are laid down separately and still join.
constexpr int glyphCount = 256;
// A row fits in one byte, so this is also the number of bytes per glyph and the stride of the
// table: 'A', code 65, begins at byte 520.
constexpr int glyphRows = 8;
using FontTable = std::array<std::uint8_t, glyphCount * glyphRows>;

// Up to eight glyphs of consecutive codes side by side: each string is one
// pixel row, eight columns a glyph, glyphs separated by one blank, "X" set.
struct GlyphSheet {
    // Glyph g of the sheet, counted from the left, gets code firstCode + g. A gap in the codes
    // therefore needs a new sheet, as between 128 and 134.
    int firstCode;
    // The first string alone decides how many glyphs the sheet has, so all eight must have the
    // same length; extra columns in a later string would be ignored.
    std::array<std::string_view, glyphRows> rows;
};

// clang-format off
constexpr GlyphSheet drawnGlyphs[] = {
    {1, {
        ".XXXXXX. .XXXXXX. .XX.XX.. ...X.... ..XXX... ...X.... ........ XXXXXXXX",
        "X......X XXXXXXXX XXXXXXX. ..XXX... ..XXX... ..XXX... ...XX... XXX..XXX",
        "X.X..X.X XX.XX.XX XXXXXXX. .XXXXX.. XX.X.XX. .XXXXX.. ..XXXX.. XX....XX",
        "X......X XXXXXXXX XXXXXXX. XXXXXXX. XXXXXXX. XXXXXXX. .XXXXXX. X......X",
        "X.XXXX.X XX....XX .XXXXX.. .XXXXX.. XX.X.XX. XXXXXXX. .XXXXXX. X......X",
        "X..XX..X XXX..XXX ..XXX... ..XXX... ...X.... .X.X.X.. ..XXXX.. XX....XX",
        "X......X XXXXXXXX ...X.... ...X.... ..XXX... ...X.... ...XX... XXX..XXX",
        ".XXXXXX. .XXXXXX. ........ ........ ........ ..XXX... ........ XXXXXXXX"}},
    {9, {
        "........ XXXXXXXX ....XXXX ..XXXX.. ...XXX.. .XXXXXX. X..X..X. X.......",
        "..XXXX.. XX....XX ......XX .XX..XX. ...X.XX. .XX..XX. .X.X.X.. XXX.....",
        ".XX..XX. X..XX..X .....X.X .XX..XX. ...X..X. .XXXXXX. ..XXX... XXXXX...",
        ".X....X. X.XXXX.X .XXXX..X .XX..XX. ...X.... .XX..XX. XXX.XXX. XXXXXXX.",
        ".X....X. X.XXXX.X XX..XX.. ..XXXX.. ...X.... .XX..XX. ..XXX... XXXXX...",
        ".XX..XX. X..XX..X XX..XX.. ...XX... .XXX.... XXX.XXX. .X.X.X.. XXX.....",
        "..XXXX.. XX....XX XX..XX.. .XXXXXX. XXXX.... XXX.XXX. X..X..X. X.......",
        "........ XXXXXXXX .XXXX... ...XX... .XX..... ........ ........ ........"}},
    {17, {
        "......X. ...X.... XX..XX.. .XXXXXX. .XXXXX.. ........ ...X.... ...X....",
        "....XXX. ..XXX... XX..XX.. XX.XX.X. XX...... ........ ..XXX... ..XXX...",
        "..XXXXX. .XXXXX.. XX..XX.. XX.XX.X. .XXXX... ........ .XXXXX.. .XXXXX..",
        "XXXXXXX. ...X.... XX..XX.. .XXXX.X. XX..XX.. ........ ...X.... XXXXXXX.",
        "..XXXXX. ...X.... XX..XX.. ...XX.X. .XXXX... XXXXXXX. .XXXXX.. ..XXX...",
        "....XXX. .XXXXX.. ........ ...XX.X. ....XX.. XXXXXXX. ..XXX... ..XXX...",
        "......X. ..XXX... XX..XX.. ...XX.X. XXXXX... XXXXXXX. ...X.... ..XXX...",
        "........ ...X.... ........ ........ ........ ........ XXXXXXX. ........"}},
    {25, {
        "..XXX... ...X.... ...X.... ........ ........ ........ ........",
        "..XXX... ...XX... ..XX.... ........ ..X..X.. ...X.... XXXXXXX.",
        "..XXX... XXXXXX.. .XXXXXX. XX...... .XX..XX. ..XXX... XXXXXXX.",
        "XXXXXXX. XXXXXXX. XXXXXXX. XX...... XXXXXXXX .XXXXX.. .XXXXX..",
        ".XXXXX.. XXXXXX.. .XXXXXX. XX...... .XX..XX. XXXXXXX. ..XXX...",
        "..XXX... ...XX... ..XX.... XXXXXXX. ..X..X.. XXXXXXX. ...X....",
        "...X.... ...X.... ...X.... ........ ........ ........ ........",
        "........ ........ ........ ........ ........ ........ ........"}},
    {33, {
        "..XX.... .XX.XX.. .XX.XX.. ..XX.... ........ ..XXX... ..XX.... ....XX..",
        ".XXXX... .XX.XX.. .XX.XX.. .XXXXX.. XX...XX. .XX.XX.. ..XX.... ...XX...",
        ".XXXX... .X..X... XXXXXXX. XX...... XX..XX.. ..XXX... .XX..... ..XX....",
        "..XX.... ........ .XX.XX.. .XXXX... ...XX... .XXX.XX. ........ ..XX....",
        "..XX.... ........ XXXXXXX. ....XX.. ..XX.... XX.XXX.. ........ ..XX....",
        "........ ........ .XX.XX.. XXXXX... .XX..XX. XX..XX.. ........ ...XX...",
        "..XX.... ........ .XX.XX.. ..XX.... XX...XX. .XXX.XX. ........ ....XX..",
        "........ ........ ........ ........ ........ ........ ........ ........"}},
    {41, {
        ".XX..... ........ ........ ........ ........ ........ .....XX. .XXXX...",
        "..XX.... .X.X.X.. ..XX.... ........ ........ ........ ....XX.. XX..XX..",
        "...XX... ..XXX... ..XX.... ........ ........ ........ ...XX... XX.XXX..",
        "...XX... XXXXXXX. XXXXXX.. ........ XXXXXX.. ........ ..XX.... XXXXXX..",
        "...XX... ..XXX... ..XX.... ........ ........ ........ .XX..... XXX.XX..",
        "..XX.... .X.X.X.. ..XX.... ..XX.... ........ ..XX.... XX...... XX..XX..",
        ".XX..... ........ ........ ..XX.... ........ ..XX.... X....... .XXXX...",
        "........ ........ ........ .XX..... ........ ........ ........ ........"}},
    {49, {
        "..XX.... .XXXX... .XXXX... ...XXX.. XXXXXX.. ..XXX... XXXXXX.. .XXXX...",
        ".XXX.... XX..XX.. XX..XX.. ..XXXX.. XX...... .XX..... XX..XX.. XX..XX..",
        "..XX.... ....XX.. ....XX.. .XX.XX.. XXXXX... XX...... ....XX.. XX..XX..",
        "..XX.... ..XXX... ..XXX... XX..XX.. ....XX.. XXXXX... ...XX... .XXXX...",
        "..XX.... .XX..... ....XX.. XXXXXXX. ....XX.. XX..XX.. ..XX.... XX..XX..",
        "..XX.... XX..XX.. XX..XX.. ....XX.. XX..XX.. XX..XX.. ..XX.... XX..XX..",
        "XXXXXX.. XXXXXX.. .XXXX... ...XXXX. .XXXX... .XXXX... ..XX.... .XXXX...",
        "........ ........ ........ ........ ........ ........ ........ ........"}},
    {57, {
        ".XXXX... ........ ........ ...XX... ........ .XX..... .XXXX... .XXXXX..",
        "XX..XX.. ..XX.... ..XX.... ..XX.... ........ ..XX.... XX..XX.. XX...XX.",
        "XX..XX.. ..XX.... ..XX.... .XX..... XXXXXX.. ...XX... ....XX.. XX.XXXX.",
        ".XXXXX.. ........ ........ XX...... ........ ....XX.. ...XX... XX.XXXX.",
        "....XX.. ........ ........ .XX..... XXXXXX.. ...XX... ..XX.... XX.XXX..",
        "...XX... ..XX.... ..XX.... ..XX.... ........ ..XX.... ........ XX......",
        ".XXX.... ..XX.... ..XX.... ...XX... ........ .XX..... ..XX.... .XXXX...",
        "........ ........ .XX..... ........ ........ ........ ........ ........"}},
    {65, {
        "..XXX... XXXXXX.. ..XXXX.. XXXXX... XXXXXXX. XXXXXXX. ..XXXX.. XX...XX.",
        ".XX.XX.. .XX..XX. .XX..XX. .XX.XX.. .XX...X. .XX...X. .XX..XX. XX...XX.",
        "XX...XX. .XX..XX. XX...... .XX..XX. .XX.X... .XX.X... XX...... XX...XX.",
        "XX...XX. .XXXXX.. XX...... .XX..XX. .XXXX... .XXXX... XX...... XXXXXXX.",
        "XXXXXXX. .XX..XX. XX...... .XX..XX. .XX.X... .XX.X... XX..XXX. XX...XX.",
        "XX...XX. .XX..XX. .XX..XX. .XX.XX.. .XX...X. .XX..... .XX..XX. XX...XX.",
        "XX...XX. XXXXXX.. ..XXXX.. XXXXX... XXXXXXX. XXXX.... ..XXX.X. XX...XX.",
        "........ ........ ........ ........ ........ ........ ........ ........"}},
    {73, {
        ".XXXX... ...XXXX. XXX..XX. XXXX.... XX...XX. XX...XX. ..XXX... XXXXXX..",
        "..XX.... ....XX.. .XX..XX. .XX..... XXX.XXX. XXX..XX. .XX.XX.. .XX..XX.",
        "..XX.... ....XX.. .XX.XX.. .XX..... XXXXXXX. XXXX.XX. XX...XX. .XX..XX.",
        "..XX.... ....XX.. .XXXX... .XX..... XX.X.XX. XX.XXXX. XX...XX. .XXXXX..",
        "..XX.... XX..XX.. .XX.XX.. .XX...X. XX...XX. XX..XXX. XX...XX. .XX.....",
        "..XX.... XX..XX.. .XX..XX. .XX..XX. XX...XX. XX...XX. .XX.XX.. .XX.....",
        ".XXXX... .XXXX... XXX..XX. XXXXXXX. XX...XX. XX...XX. ..XXX... XXXX....",
        "........ ........ ........ ........ ........ ........ ........ ........"}},
    {81, {
        ".XXXXX.. XXXXXX.. .XXXXX.. XXXXXX.. XX...XX. XX...XX. XX...XX. XX...XX.",
        "XX...XX. .XX..XX. XX...XX. X.XX.X.. XX...XX. XX...XX. XX...XX. XX...XX.",
        "XX...XX. .XX..XX. XX...... ..XX.... XX...XX. XX...XX. XX...XX. .XX.XX..",
        "XX...XX. .XXXXX.. .XXXXX.. ..XX.... XX...XX. XX...XX. XX.X.XX. ..XXX...",
        "XX.X.XX. .XX.XX.. .....XX. ..XX.... XX...XX. .XX.XX.. XXXXXXX. .XX.XX..",
        "XX..XX.. .XX..XX. XX...XX. ..XX.... XX...XX. ..XXX... XXX.XXX. XX...XX.",
        ".XXX.XX. XXX..XX. .XXXXX.. .XXXX... .XXXXX.. ...X.... XX...XX. XX...XX.",
        "........ ........ ........ ........ ........ ........ ........ ........"}},
    {89, {
        "XX..XX.. XXXXXXX. .XXXX... XX...... .XXXX... ...X.... ........ ..XX....",
        "XX..XX.. X....XX. .XX..... .XX..... ...XX... ..XXX... ........ ..XX....",
        "XX..XX.. ....XX.. .XX..... ..XX.... ...XX... .XX.XX.. ........ ...XX...",
        ".XXXX... ...XX... .XX..... ...XX... ...XX... XX...XX. ........ ........",
        "..XX.... ..XX.... .XX..... ....XX.. ...XX... ........ ........ ........",
        "..XX.... .XX...X. .XX..... .....XX. ...XX... ........ ........ ........",
        ".XXXX... XXXXXXX. .XXXX... ......X. .XXXX... ........ ........ ........",
        "........ ........ ........ ........ ........ ........ XXXXXXXX ........"}},
    {97, {
        "........ XX...... ........ ....XX.. ........ ..XXX... ........ XX......",
        "........ XX...... ........ ....XX.. ........ .XX.XX.. ........ XX......",
        ".XXXX... XXXXX... .XXXX... .XXXXX.. .XXXX... .XX..... .XXX.XX. XX.XX...",
        "....XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. XXXX.... XX..XX.. XXX.XX..",
        ".XXXXX.. XX..XX.. XX...... XX..XX.. XXXXXX.. .XX..... XX..XX.. XX..XX..",
        "XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX...... .XX..... .XXXXX.. XX..XX..",
        ".XXX.XX. XXXXX... .XXXX... .XXXXX.. .XXXX... XXXX.... ....XX.. XX..XX..",
        "........ ........ ........ ........ ........ ........ XXXXX... ........"}},
    {105, {
        "..XX.... ....XX.. XX...... .XXX.... ........ ........ ........ ........",
        "........ ........ XX...... ..XX.... ........ ........ ........ ........",
        ".XXX.... ...XXX.. XX..XX.. ..XX.... XXX.XX.. XXXXX... .XXXX... XXXXX...",
        "..XX.... ....XX.. XX.XX... ..XX.... XXXXXXX. XX..XX.. XX..XX.. XX..XX..",
        "..XX.... ....XX.. XXXX.... ..XX.... XX.X.XX. XX..XX.. XX..XX.. XX..XX..",
        "..XX.... XX..XX.. XX.XX... ..XX.... XX.X.XX. XX..XX.. XX..XX.. XXXXX...",
        ".XXXX... XX..XX.. XX..XX.. .XXXX... XX...XX. XX..XX.. .XXXX... XX......",
        "........ .XXXX... ........ ........ ........ ........ ........ XX......"}},
    {113, {
        "........ ........ ........ ..X..... ........ ........ ........ ........",
        "........ ........ ........ .XX..... ........ ........ ........ ........",
        ".XXXXX.. XX.XXX.. .XXXXX.. XXXXX... XX..XX.. XX..XX.. XX...XX. XX...XX.",
        "XX..XX.. XXX..XX. XX...... .XX..... XX..XX.. XX..XX.. XX.X.XX. .XX.XX..",
        "XX..XX.. XX...... .XXXX... .XX..... XX..XX.. XX..XX.. XX.X.XX. ..XXX...",
        ".XXXXX.. XX...... ....XX.. .XX.X... XX..XX.. .XXXX... XXXXXXX. .XX.XX..",
        "....XX.. XX...... XXXXX... ..XX.... .XXX.XX. ..XX.... .XX.XX.. XX...XX.",
        "....XXX. ........ ........ ........ ........ ........ ........ ........"}},
    {121, {
        "........ ........ ...XXX.. ..XX.... XXX..... .XXX.XX. ...X.... ..XXXX..",
        "........ ........ ..XX.... ..XX.... ..XX.... XX.XXX.. ..XXX... .XX..XX.",
        "XX..XX.. XXXXXX.. ..XX.... ..XX.... ..XX.... ........ .XX.XX.. XX......",
        "XX..XX.. X..XX... XXX..... ..XX.... ...XXX.. ........ XX...XX. XX......",
        "XX..XX.. ..XX.... ..XX.... ..XX.... ..XX.... ........ XX...XX. .XX..XX.",
        ".XXXXX.. .XX..X.. ..XX.... ..XX.... ..XX.... ........ XX...XX. ..XXXX..",
        "....XX.. XXXXXX.. ...XXX.. ..XX.... XXX..... ........ XXXXXXX. ....XX..",
        "XXXXX... ........ ........ ........ ........ ........ ........ ..XXX..."}},
    {134, {
        "..XX.... ........",
        ".X..X... ........",
        "..XX.... .XXXX...",
        ".XXXXX.. XX..XX..",
        "XX..XX.. XX......",
        "XX..XX.. XX..XX..",
        ".XXX.XX. .XXXX...",
        "........ ..XX...."}},
    {142, {
        "XX...XX. ..XXX... ....XX.. ........ ..XXXXX.",
        "..XXX... .XX.XX.. XXXXXXX. ........ .XX.X...",
        ".XX.XX.. ..XXX... .XX..... XXX.XX.. XX..X...",
        "XX...XX. .XX.XX.. .XXXXX.. ...XX.X. XXXXXXX.",
        "XXXXXXX. XX...XX. .XX..... .XXXXXX. XX..X...",
        "XX...XX. XXXXXXX. .XX..... XX.XX... XX..X...",
        "XX...XX. XX...XX. XXXXXXX. .XX.XXX. XX..XXX.",
        "........ ........ ........ ........ ........"}},
    {153, {
        "XX...XX. XX...XX. ..XX.... ..XXX... XX..XX.. XXXX.... ....XXX.",
        ".XXXXX.. ........ ..XX.... .XX.XX.. XX..XX.. XX..X... ...XX.XX",
        "XX...XX. XX...XX. .XXXXX.. .XX..... .XXXX... XX..X.X. ...XX...",
        "XX...XX. XX...XX. XX...... XXXX.... XXXXXX.. XXXX.XXX .XXXXXX.",
        "XX...XX. XX...XX. XX...... .XX..... ..XX.... XX....X. ...XX...",
        "XX...XX. XX...XX. .XXXXX.. XXX..XX. XXXXXX.. XX....X. ...XX...",
        ".XXXXX.. .XXXXX.. ..XX.... XXXXXX.. ..XX.... XX.....X XX.XX...",
        "........ ........ ..XX.... ........ ........ ........ .XXX...."}},
    {165, {
        "..XX..X. ..XXXX.. ..XXX... ..XX.... ........ ........ XX....X. XX....X.",
        ".X..XX.. .XX.XX.. .XX.XX.. ........ ........ ........ .X...X.. .X...X..",
        "XX...XX. .XX.XX.. .XX.XX.. ..XX.... ........ ........ .X..X... .X..X...",
        "XXX..XX. ..XXXXX. ..XXX... .XX..... XXXXXX.. XXXXXX.. ...X.XX. ...X.X..",
        "XX.X.XX. ........ ........ XX...... XX...... ....XX.. ..X...X. ..X.XX..",
        "XX..XXX. .XXXXXX. .XXXXX.. XX..XX.. XX...... ....XX.. .X...X.. .X.XXXX.",
        "XX...XX. ........ ........ .XXXX... ........ ........ X...XXX. X....X..",
        "........ ........ ........ ........ ........ ........ ........ ........"}},
    {173, {
        "..XX.... ........ ........",
        "........ ..XX..XX XX..XX..",
        "..XX.... .XX..XX. .XX..XX.",
        "..XX.... XX..XX.. ..XX..XX",
        ".XXXX... .XX..XX. .XX..XX.",
        ".XXXX... ..XX..XX XX..XX..",
        "..XX.... ........ ........",
        "........ ........ ........"}},
    {224, {
        "........ .XXXX... XXXXXXX. ........ XXXXXXX. ........ ........ ........",
        "........ XX..XX.. XX...XX. XXXXXXX. XX...XX. ........ ........ ........",
        ".XXX.XX. XX..XX.. XX...... .XX.XX.. .XX..... .XXXXXX. XX..XX.. .XXX.XX.",
        "XX.XXX.. XX.XX... XX...... .XX.XX.. ..XX.... XX.XX... XX..XX.. XX.XX...",
        "XX..X... XX..XX.. XX...... .XX.XX.. .XX..... XX..XX.. XX..XX.. ...XX...",
        "XX.XXX.. XX..XX.. XX...... .XX.XX.. XX...XX. XX..XX.. XXXXX.X. ...XX...",
        ".XXX.XX. XX.XX... XX...... .XX..XX. XXXXXXX. .XXXX... XX...... ....XX..",
        "........ XX...... ........ ........ ........ ........ XX...... ........"}},
    {232, {
        "XXXXXX.. ..XXX... ..XXX... ..XXX... ........ .....XX. ..XXXX.. .XXXX...",
        "..XX.... .XX.XX.. .XX.XX.. .XX..... ........ ....XX.. .XX..... XX..XX..",
        ".XXXX... XX...XX. XX...XX. ..XX.... .XXXXXX. .XXXXXX. XX...... XX..XX..",
        "XX..XX.. XXXXXXX. XX...XX. .XXXXX.. XX.XX.XX XX.XX.XX XXXXXX.. XX..XX..",
        "XX..XX.. XX...XX. .XX.XX.. XX..XX.. XX.XX.XX XX.XX.XX XX...... XX..XX..",
        ".XXXX... .XX.XX.. .XX.XX.. XX..XX.. .XXXXXX. .XXXXXX. .XX..... XX..XX..",
        "..XX.... ..XXX... XXX.XXX. .XXXX... ........ .XX..... ..XXXX.. XX..XX..",
        "XXXXXX.. ........ ........ ........ ........ XX...... ........ ........"}},
    {240, {
        "........ ..XX.... .XX..... ...XX... ....XXX. ...XX... ........ ........",
        "XXXXXX.. ..XX.... ..XX.... ..XX.... ...XX.XX ...XX... ..XX.... .XXX.XX.",
        "........ XXXXXX.. ...XX... .XX..... ...XX.XX ...XX... ........ XX.XXX..",
        "XXXXXX.. ..XX.... ..XX.... ..XX.... ...XX... ...XX... XXXXXX.. ........",
        "........ ..XX.... .XX..... ...XX... ...XX... ...XX... ........ .XXX.XX.",
        "XXXXXX.. ........ ........ ........ ...XX... XX.XX... ..XX.... XX.XXX..",
        "........ XXXXXX.. XXXXXX.. XXXXXX.. ...XX... XX.XX... ........ ........",
        "........ ........ ........ ........ ...XX... .XXX.... ........ ........"}},
    {248, {
        "..XXX... ........ ........ ....XXXX XXXX.... .XXX.... ........",
        ".XX.XX.. ........ ........ ....XX.. XX.XX... ...XX... ........",
        ".XX.XX.. ........ ........ ....XX.. XX.XX... ..XX.... ..XXXX..",
        "..XXX... ...XX... ........ ....XX.. XX.XX... .XX..... ..XXXX..",
        "........ ...XX... ...X.... XXX.XX.. ........ XXXXX... ..XXXX..",
        "........ ........ ........ .XX.XX.. ........ ........ ..XXXX..",
        "........ ........ ........ ..XXXX.. ........ ........ ........",
        "........ ........ ........ ...XXX.. ........ ........ ........"}},
};
// clang-format on

// Accent marks over the two top rows, centred over a small letter.
enum class Accent { Acute, Grave, Circumflex, Tilde, Diaeresis };

// clang-format off
constexpr std::array<std::string_view, 2> accentRows(Accent accent) {
    // Each pair becomes rows 0 and 1 of the finished glyph. The marks lean left because the small
    // letters do: 'e' and 'o', for example, use columns 0 to 5 and leave 6 and 7 as spacing.
    switch (accent) {
    case Accent::Acute:      return {"...XX...", "..XX...."};
    case Accent::Grave:      return {".XX.....", "..XX...."};
    case Accent::Circumflex: return {"..XX....", ".X..X..."};
    case Accent::Tilde:      return {".XX..X..", "X..XX..."};
    // The dots take row 0 only, and the empty second row already separates them from the body.
    // This is why every Diaeresis entry in accentedLetters keeps all its body rows.
    case Accent::Diaeresis:  return {"XX..XX..", "........"};
    }
    // Reached only by a value that is none of the enumerators; it yields an empty accent.
    return {"........", "........"};
}
// clang-format on

// An accented small letter: the accent over the letter's body. A two-row
// accent needs a blank row under it, so one row of the five-row body (a row
// that repeats or carries little) is left out.
struct AccentedLetter {
    // The code that receives the composed glyph. All of them are 129 or higher, while the source
    // letters lie below 128, so composing never overwrites a letter that a later entry still
    // needs.
    int code;
    // Has to be a letter found in drawnGlyphs, since its rows are read back from the table.
    char letter;
    Accent accent;
    // Counted from the top of the body: 1 leaves out table row 3 of the letter, 2 leaves out row
    // 4. 'o' uses 2 because its rows 3, 4 and 5 are identical and losing the middle one keeps the
    // shape.
    int droppedBodyRow; // 0..4 of the body rows 2..6; -1 keeps them all
};

constexpr AccentedLetter accentedLetters[] = {
    {129, 'u', Accent::Diaeresis, -1}, {130, 'e', Accent::Acute, 1},
    {131, 'a', Accent::Circumflex, 1}, {132, 'a', Accent::Diaeresis, -1},
    {133, 'a', Accent::Grave, 1},      {136, 'e', Accent::Circumflex, 1},
    {137, 'e', Accent::Diaeresis, -1}, {138, 'e', Accent::Grave, 1},
    {139, 'i', Accent::Diaeresis, -1}, {140, 'i', Accent::Circumflex, 1},
    {141, 'i', Accent::Grave, 1},      {147, 'o', Accent::Circumflex, 2},
    {148, 'o', Accent::Diaeresis, -1}, {149, 'o', Accent::Grave, 2},
    {150, 'u', Accent::Circumflex, 1}, {151, 'u', Accent::Grave, 1},
    {152, 'y', Accent::Diaeresis, -1}, {160, 'a', Accent::Acute, 1},
    {161, 'i', Accent::Acute, 1},      {162, 'o', Accent::Acute, 2},
    {163, 'u', Accent::Acute, 1},      {164, 'n', Accent::Tilde, 1},
};

// The box-drawing glyphs 179..218: which arms leave the centre, and whether
// the vertical and the horizontal arms are single (1) or double (2) lines.
struct BoxGlyph {
    int code;
    // An arm runs from the centre to that edge of the cell. Two opposite arms make a line that
    // passes through; code 191, with down and left, is an upper right corner.
    bool up, down, left, right;
    // Zero marks an axis without arms: 179 has horizontal 0 and 196 has vertical 0. The draw
    // functions compare with 1 and 2 separately, so a zero takes the branch left over.
    int vertical, horizontal;
};

// clang-format off
constexpr BoxGlyph boxGlyphs[] = {
    {179, 1, 1, 0, 0, 1, 0}, {180, 1, 1, 1, 0, 1, 1}, {181, 1, 1, 1, 0, 1, 2},
    {182, 1, 1, 1, 0, 2, 1}, {183, 0, 1, 1, 0, 2, 1}, {184, 0, 1, 1, 0, 1, 2},
    {185, 1, 1, 1, 0, 2, 2}, {186, 1, 1, 0, 0, 2, 0}, {187, 0, 1, 1, 0, 2, 2},
    {188, 1, 0, 1, 0, 2, 2}, {189, 1, 0, 1, 0, 2, 1}, {190, 1, 0, 1, 0, 1, 2},
    {191, 0, 1, 1, 0, 1, 1}, {192, 1, 0, 0, 1, 1, 1}, {193, 1, 0, 1, 1, 1, 1},
    {194, 0, 1, 1, 1, 1, 1}, {195, 1, 1, 0, 1, 1, 1}, {196, 0, 0, 1, 1, 0, 1},
    {197, 1, 1, 1, 1, 1, 1}, {198, 1, 1, 0, 1, 1, 2}, {199, 1, 1, 0, 1, 2, 1},
    {200, 1, 0, 0, 1, 2, 2}, {201, 0, 1, 0, 1, 2, 2}, {202, 1, 0, 1, 1, 2, 2},
    {203, 0, 1, 1, 1, 2, 2}, {204, 1, 1, 0, 1, 2, 2}, {205, 0, 0, 1, 1, 0, 2},
    {206, 1, 1, 1, 1, 2, 2}, {207, 1, 0, 1, 1, 1, 2}, {208, 1, 0, 1, 1, 2, 1},
    {209, 0, 1, 1, 1, 1, 2}, {210, 0, 1, 1, 1, 2, 1}, {211, 1, 0, 0, 1, 2, 1},
    {212, 1, 0, 0, 1, 1, 2}, {213, 0, 1, 0, 1, 1, 2}, {214, 0, 1, 0, 1, 2, 1},
    {215, 1, 1, 1, 1, 2, 1}, {216, 1, 1, 1, 1, 1, 2}, {217, 1, 0, 1, 0, 1, 1},
    {218, 0, 1, 0, 1, 1, 1},
};
// clang-format on

// Line positions inside the cell: a single vertical line fills columns 3
// and 4, a double one columns 1-2 and 5-6; a single horizontal line is row
// 3, a double one rows 2 and 4.
constexpr int singleColumn = 3;
// The column constants name the left half of a stroke two pixels wide. In a row byte the single
// line is 0x18, the left line of a double 0x60 and the right one 0x06, which leaves columns 3 and
// 4 clear between them.
constexpr int leftColumn = 1;
constexpr int rightColumn = 5;
// Horizontal strokes are one pixel high, unlike the verticals, which are two pixels wide.
constexpr int singleRow = 3;
constexpr int topRow = 2;
// Row 3 stays clear between the two lines of a double horizontal.
constexpr int bottomRow = 4;

// A drawing view of one glyph inside the shared table. Pixels are only ever added, except by
// clear, so overlapping strokes merge and their order does not matter. It keeps a reference, so
// the table must outlive it.
class GlyphCanvas {
  public:
    constexpr GlyphCanvas(FontTable& table, int code) : table_(table), base_(code * glyphRows) {}
    constexpr void set(int column, int row) {
        // Bit 7 is column 0, hence the shift to the right: column 3 gives 0x10. Rows must stay
        // within 0 to 7, because row 8 would land in the first row of the next glyph.
        table_[base_ + row] = static_cast<std::uint8_t>(table_[base_ + row] | (0x80 >> column));
    }
    constexpr void clear() {
        for (int row = 0; row < glyphRows; ++row) {
            table_[base_ + row] = 0;
        }
    }
    constexpr void rowSpan(int row, int from, int to) {
        // Both ends are included, and a from greater than to draws nothing.
        for (int column = from; column <= to; ++column) {
            set(column, row);
        }
    }
    // A vertical line two pixels wide, its left column given.
    constexpr void columnSpan(int column, int from, int to) {
        // The ends are inclusive here too. Since column + 1 is also set, the given column may be 6
        // at most for the full width to appear.
        for (int row = from; row <= to; ++row) {
            set(column, row);
            set(column + 1, row);
        }
    }

  private:
    FontTable& table_;
    // Byte index of the glyph's top row; adding a row number gives that row's byte.
    int base_;
};

// Turns one drawn row into its byte, for the sheets and the accents alike. ".XX.XX.." sets columns
// 1, 2, 4 and 5 and gives 0x6C.
constexpr std::uint8_t rowBits(std::string_view row) {
    std::uint8_t bits = 0;
    // Columns past the eighth are ignored, and a string shorter than eight leaves the remaining
    // pixels clear.
    for (std::size_t column = 0; column < 8 && column < row.size(); ++column) {
        // Only a capital X sets a pixel; any other character counts as blank.
        if (row[column] == 'X') {
            bits = static_cast<std::uint8_t>(bits | (0x80 >> column));
        }
    }
    return bits;
}

constexpr void drawSheets(FontTable& table) {
    for (const GlyphSheet& sheet : drawnGlyphs) {
        // Each glyph takes eight columns plus a separator, except that the last has no separator;
        // the added 1 makes up for it. A row of 71 characters gives 72 / 9 = 8 glyphs, one of 17
        // gives 2.
        const std::size_t glyphs = (sheet.rows[0].size() + 1) / 9;
        for (std::size_t g = 0; g < glyphs; ++g) {
            for (int row = 0; row < glyphRows; ++row) {
                // Skips the separators by stepping nine columns. If a later row ended before the
                // start of this cell, substr would throw, which during constant evaluation stops
                // the build.
                const std::string_view cell = sheet.rows[row].substr(g * 9, 8);
                table[(sheet.firstCode + g) * glyphRows + row] = rowBits(cell);
            }
        }
    }
}

// Puts an accent into rows 0 and 1 and copies the letter's body below it. The original top two
// rows are not copied, so the dot of 'i' disappears under its accent.
constexpr void composeAccentedLetters(FontTable& table) {
    for (const AccentedLetter& letter : accentedLetters) {
        // Byte offsets of the source letter and the new glyph: for code 130, 'e' is read from 808
        // and the result written from 1040.
        const int base = letter.letter * glyphRows;
        const int target = letter.code * glyphRows;
        const auto accent = accentRows(letter.accent);
        table[target] = rowBits(accent[0]);
        table[target + 1] = rowBits(accent[1]);
        // Body rows 2..7 of the letter; with a dropped row the rest move down
        // by one, so the letter keeps its baseline.
        int out = glyphRows - 1;
        // Works upwards from row 7 with separate read and write positions. Starting at the bottom
        // keeps the baseline, and including row 7 keeps the tail of 'y' for code 152.
        for (int row = glyphRows - 1; row >= 2; --row) {
            // Skipping a row leaves out where it is, so the rows above it land one lower while
            // those below stay put. For code 130 row 3 is dropped: rows 4 to 7 keep their places
            // and row 2 moves to row 3. A value of -1 never matches, because row - 2 is at least
            // 0.
            if (row - 2 == letter.droppedBodyRow) {
                continue;
            }
            table[target + out] = table[base + row];
            --out;
        }
        // Clears what the copy did not reach. After one dropped row that is row 2, the gap between
        // accent and letter; with nothing dropped, out is already 1 and the loop does not run.
        while (out >= 2) {
            table[target + out] = 0;
            --out;
        }
    }
}

// Fills codes 176, 177 and 178 with dot patterns of rising density. They repeat every two rows and
// fit the cell width evenly, so neighbouring cells join without a seam.
constexpr void drawShades(FontTable& table) {
    for (int row = 0; row < glyphRows; ++row) {
        // Two pixels of eight are set in each row, and odd rows are shifted by two columns to
        // stagger the dots.
        const std::uint8_t light = (row % 2 == 0) ? 0x88 : 0x22;
        table[176 * glyphRows + row] = light;
        // A checkerboard with four of eight pixels set, swapping columns from row to row.
        table[177 * glyphRows + row] = (row % 2 == 0) ? 0xAA : 0x55;
        // The dark shade is the inverse of the light one, six of eight pixels: 0x77 on even rows
        // and 0xDD on odd ones. The cast drops the high bits that ~ produces after promotion to
        // int.
        table[178 * glyphRows + row] = static_cast<std::uint8_t>(~light);
    }
}

// Double verticals with a horizontal arm on their side break around it;
// double horizontals break likewise around vertical arms, so that every
// double line runs on into the neighbouring cell's line of the same side.
constexpr void drawVerticals(GlyphCanvas& canvas, const BoxGlyph& box) {
    const int last = glyphRows - 1;
    if (box.vertical == 1) {
        // Arms on both sides mean the horizontal lines pass through the cell; with one arm they
        // end here and the stem has to close them off.
        const bool tee = box.left && box.right;
        int from = 0;
        int to = last;
        if (!box.up) {
            // Without an upper arm the stem starts at the horizontal. Under a double one, corner
            // 184 starts at row 2 and ties both line ends together, while 209 starts at row 4 so
            // that the space between its lines stays open. With a single horizontal, as in 194, it
            // starts at row 3.
            from = box.horizontal == 2 ? (tee ? bottomRow : topRow) : singleRow;
        }
        if (!box.down) {
            // The mirror image for a missing lower arm: corner 190 ends at row 4, 207 at row 2 and
            // 193 at row 3.
            to = box.horizontal == 2 ? (tee ? topRow : bottomRow) : singleRow;
        }
        canvas.columnSpan(singleColumn, from, to);
        return;
    }
    // Vertical 0 comes here as well as 2. For 196 this sets only pixels of row 3, which the full
    // horizontal covers anyway; for 205 both sides have an arm but neither up nor down is set, so
    // nothing is drawn.
    for (int side = 0; side < 2; ++side) {
        const int column = side == 0 ? leftColumn : rightColumn;
        const bool armOnThisSide = side == 0 ? box.left : box.right;
        if (box.horizontal == 1) {
            // A single horizontal does not interrupt the double line. Each side runs from the edge
            // to row 3, or from edge to edge when both arms exist: 189 fills rows 0 to 3, 182 rows
            // 0 to 7.
            canvas.columnSpan(column, box.up ? 0 : singleRow, box.down ? last : singleRow);
        } else if (box.horizontal == 2 && armOnThisSide) {
            // The line stops at the near horizontal and resumes at the far one, leaving row 3 open
            // as the mouth of the arm. In 185 the left line covers rows 0 to 2 and 4 to 7.
            if (box.up) {
                canvas.columnSpan(column, 0, topRow);
            }
            if (box.down) {
                canvas.columnSpan(column, bottomRow, last);
            }
        } else {
            // This side has no arm, so the line forms the unbroken outer edge. In corner 187 the
            // right line runs from row 2 down to 7, and in 188 from 0 to 4. With no horizontal at
            // all, as in 186, it takes the full height.
            const int from = box.up ? 0 : (box.horizontal == 2 ? topRow : 0);
            const int to = box.down ? last : (box.horizontal == 2 ? bottomRow : last);
            canvas.columnSpan(column, from, to);
        }
    }
}

// Adds the horizontal strokes, choosing their ends to meet the columns drawVerticals has picked
// for the same glyph. Both functions must agree on these meeting points, or corners show gaps or
// stubs.
constexpr void drawHorizontals(GlyphCanvas& canvas, const BoxGlyph& box) {
    const int last = 7;
    const bool through = box.up && box.down;
    if (box.horizontal == 1) {
        // A single arm against a double line that runs through touches just the nearer line, so
        // columns 3 and 4 remain open. In 182 it covers columns 0 to 2 and in 199 columns 5 to 7.
        // With arms on both sides, as in 215, the line crosses everything below.
        if (box.vertical == 2 && through && !(box.left && box.right)) {
            if (box.left) {
                canvas.rowSpan(singleRow, 0, leftColumn + 1);
            }
            if (box.right) {
                canvas.rowSpan(singleRow, rightColumn, last);
            }
            return;
        }
        // Where an arm is missing, the stroke ends at the far edge of the vertical. Corner 191
        // covers columns 0 to 4, while 183 covers 0 to 6 so that it caps both lines of its double
        // stem; 211 covers 1 to 7.
        const int inner = box.vertical == 2 ? leftColumn : singleColumn;
        const int outer = box.vertical == 2 ? rightColumn + 1 : singleColumn + 1;
        canvas.rowSpan(singleRow, box.left ? 0 : inner, box.right ? last : outer);
        return;
    }
    // Codes 179 and 186 have no horizontal and leave here.
    if (box.horizontal != 2) {
        return;
    }
    // Against a single stem both lines end at the stem's far edge, columns 0 to 4 for 181. Code
    // 205, with vertical 0, has both arms and gets two full rows.
    if (box.vertical != 2) {
        const int from = box.left ? 0 : singleColumn;
        const int to = box.right ? last : singleColumn + 1;
        canvas.rowSpan(topRow, from, to);
        canvas.rowSpan(bottomRow, from, to);
        return;
    }
    // With doubles on both axes each line is decided by the vertical arm on its own side: the
    // upper line looks at up, the lower one at down.
    for (int line = 0; line < 2; ++line) {
        const int row = line == 0 ? topRow : bottomRow;
        const bool armAcross = line == 0 ? box.up : box.down;
        // A vertical arm leaving on this side breaks the line, so only pieces outside the double
        // stem are drawn and columns 3 and 4 stay open. In 206 this happens to both lines, leaving
        // four separate corners.
        if (armAcross) {
            if (box.left) {
                canvas.rowSpan(row, 0, leftColumn + 1);
            }
            if (box.right) {
                canvas.rowSpan(row, rightColumn, last);
            }
        } else {
            // Nothing leaves on this side, so the line is the outer edge and runs across the stem.
            // In corner 187 the upper line covers columns 0 to 6, while its lower line, broken by
            // the down arm, covers just 0 to 2.
            canvas.rowSpan(row, box.left ? 0 : leftColumn, box.right ? last : rightColumn + 1);
        }
    }
}

constexpr void drawBoxGlyphs(FontTable& table) {
    for (const BoxGlyph& box : boxGlyphs) {
        GlyphCanvas canvas(table, box.code);
        // Setting pixels cannot erase any, so the cell is emptied before the strokes go in.
        canvas.clear();
        drawVerticals(canvas, box);
        drawHorizontals(canvas, box);
    }
}

// Draws the solid blocks 219 to 223. The halves split the cell exactly at row 4 and column 4, so
// 220 with 223, and 221 with 222, fill a whole cell without overlap.
constexpr void drawBlocks(FontTable& table) {
    for (int row = 0; row < glyphRows; ++row) {
        table[219 * glyphRows + row] = 0xFF;
        table[220 * glyphRows + row] = row >= 4 ? 0xFF : 0x00;
        table[221 * glyphRows + row] = 0xF0;
        table[222 * glyphRows + row] = 0x0F;
        table[223 * glyphRows + row] = row < 4 ? 0xFF : 0x00;
    }
}

constexpr FontTable buildRomFont() {
    // Zeroing matters for codes that no step draws: 0, 32 and 255 stay blank because of it.
    FontTable table{};
    drawSheets(table);
    // Must follow drawSheets; run earlier, it would copy empty bodies and leave bare accents. The
    // remaining steps read nothing from the table and touch separate codes, so their order is
    // free.
    composeAccentedLetters(table);
    drawShades(table);
    drawBoxGlyphs(table);
    drawBlocks(table);
    return table;
}

// Being constexpr, the table is finished before the program starts and can be used during static
// initialisation. An index outside the whole table would fail the build, but a row that strays
// into a neighbouring glyph would not.
constexpr FontTable romFontTable = buildRomFont();

} // namespace

// Returns a view, not a copy; the table has static storage, so the span stays valid for the life
// of the program. The fixed extent has to equal the array size, so changing glyphCount or
// glyphRows alone would not compile.
std::span<const std::uint8_t, 256 * 8> romFont() {
    return std::span<const std::uint8_t, 256 * 8>(romFontTable);
}

} // namespace zarnix
