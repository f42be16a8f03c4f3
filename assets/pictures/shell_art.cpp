// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the program shell: the title (X012) with its scroll
// (X003), the main menu (X013) and the quit question (X004).
#include "assets/pictures/artwork.h"
#include "assets/pictures/canvas.h"
#include "assets/pictures/menu_parts.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/version.h"

namespace zarnix::assets {

namespace {

// Chrome lettering for the big font: bright above, warm below, a dark
// stripe every fourth row.
Shade chrome(int height) {
    // The height is captured by value, so the returned shade stays valid after this call. With a
    // height of 16, rows 0..7 give 3 3 3 2 3 3 3 2 and rows 8..15 give 2 2 2 1 2 2 2 1.
    return [height](int row, int) {
        const bool upper = row < height / 2;
        if (row % 4 == 3) {
            return upper ? 2 : 1;
        }
        return upper ? 3 : 2;
    };
}

void drawSparkle(Canvas& canvas, int x, int y, int colour) {
    canvas.kit().plot(x, y - 2, colour);
    canvas.kit().plot(x, y + 2, colour);
    // This line runs through the centre pixel too, so the centre is plotted after it, or it would
    // keep the arm colour instead of 3.
    canvas.kit().line(x - 2, y, x + 2, y, colour);
    canvas.kit().plot(x, y - 1, 3);
    canvas.kit().plot(x, y + 1, 3);
    canvas.kit().plot(x, y, 3);
}

} // namespace

Picture titlePicture() {
    Canvas canvas;
    Kit& kit = canvas.kit();
    canvas.frame(0, 0, 319, 199, 3, 1);

    const int bigHeight = kit.state().fonts[3]->height;
    const Lettering huge{3, 1, 1, 3};
    canvas.shadowedLetters("ZARNIX", 160, 6, huge, chrome(bigHeight), 1, 2, 2);
    // Three sparkles on each side, mirrored in x about 160 (28 and 292, 48 and 272, 20 and 300),
    // with the right-hand ones two rows higher.
    for (auto [x, y, c] : std::array<std::array<int, 3>, 6>{
             {{28, 14, 2}, {48, 34, 3}, {20, 40, 1}, {292, 12, 3}, {272, 32, 2}, {300, 38, 1}}}) {
        drawSparkle(canvas, x, y, c);
    }
    drawGameTitle(canvas, "MATH GAMES", 160, 47);

    canvas.centredText("VERSION " + std::string(houseVersion), 160, 68, 3);
    // The two dotted lines leave columns 109..211 free for the version text, 52 pixels to either
    // side of its centre at 160.
    canvas.dottedLine(20, 71, 108, 71, 1);
    canvas.dottedLine(212, 71, 299, 71, 1);

    canvas.frame(16, 80, 302, 124, 2, 1);
    canvas.centredText("A ZARNIX MATH GAMES PRODUCTION", 160, 87, 3);
    canvas.centredText("PROGRAM, PICTURES AND MUSIC BY", 160, 98, 2);
    canvas.centredText("THE ZARNIX MATH GAMES TEAM", 160, 109, 2);

    // The box of the scroll window (20, 132)-(298, 191); the progress line
    // grows at y 161 from x 23 to 296 while the pictures load.
    canvas.frame(16, 128, 302, 195, 3, 1);
    canvas.centredText("LOADING THE GAMES", 160, 142, 3);
    // The outline leaves columns 22..296 and rows 159..163 free inside, so the progress line runs
    // along the middle row and ends just short of the right side.
    kit.box(21, 158, 297, 164, 1);
    canvas.centredText("ONE MOMENT, PLEASE...", 160, 174, 2);
    return canvas.capture(screenWidth, screenHeight);
}

Picture titleScroll() {
    // Only columns 0..278 show in the scroll window.
    constexpr int centre = 139;
    Canvas canvas;
    canvas.centredText("WITH MANY THANKS", centre, 2, 3);
    canvas.dottedLine(60, 11, 218, 11, 1);
    canvas.centredText("TO THE MAKERS OF THE GRAPHICS,", centre, 15, 2);
    canvas.centredText("FONT AND SOUND TOOLS, AND TO ALL", centre, 26, 2);
    canvas.centredText("THE CHILDREN, PARENTS AND TEACHERS", centre, 37, 2);
    canvas.centredText("WHO PLAYED AND TESTED THE GAMES!", centre, 48, 2);

    // The last sixty rows (61..120), where the scroll comes to rest.
    const Lettering tall{1, 2, 3, 0};
    // Colours by the row within a stretched font row: subRow 0 gives 3, 1 gives 2 and 2 gives 1,
    // so each font row fades downwards.
    const Shade stripes = [](int, int subRow) { return 3 - subRow; };
    canvas.shadowedLetters("PRESS SPACEBAR", centre, 64, tall, stripes, 1, 2, 1);
    canvas.shadowedLetters("TO BEGIN", centre, 92, tall, stripes, 1, 2, 1);
    // Like the upper dotted line, its ends add up to 278, twice the centre; moving the centre
    // means moving both lines.
    canvas.dottedLine(8, 118, 270, 118, 1);
    return canvas.capture(280, 122);
}

namespace {

// Item n of the main menu fills the band y 20 n + 34 .. 20 n + 52 between
// x 30 and 289; the menu highlights it by inverting the band.
constexpr int itemLeft = 30;
constexpr int itemRight = 289;
// Item 1 fills rows 54..72 and item 2 starts at 74. The one free row between bands keeps an
// inverted band from touching its neighbour, and item 5 ends at 152, inside the menu frame.
int itemTop(int n) {
    return 20 * n + 34;
}

// The small shifts in x and y place maps of different sizes around the same spot. Any n outside
// 1..4 gets the last icon, which the menu uses for item 5.
void drawItemIcon(Canvas& canvas, int n, int x, int y) {
    switch (n) {
    case 1:
        drawClimber(canvas, x + 2, y);
        break;
    case 2:
        // This map is 18 pixels wide. Without the shift of 3, the right-hand copy at x 272 would
        // reach 289, the edge of the item's box.
        canvas.pixelMap(x - 3, y + 2,
                        {"3...33...33...3222", ".333..333..333.2.2", ".3.3..3.3..3.3.222",
                         ".333..333..333.222", "3...33...33...32.2"});
        break;
    case 3:
        canvas.pixelMap(x, y + 1,
                        {"2.....2", ".22222.", "2.222.2", "2222222", "2.2.2.2", ".2...2.",
                         ".......", "...3...", "..323.."});
        break;
    case 4:
        canvas.pixelMap(x - 1, y + 1,
                        {"333333333", "32.....23", "3.2...2.3", "3..2.2..3", "3...2...3",
                         "3.......3", "333333333"});
        break;
    default:
        canvas.pixelMap(x, y,
                        {"3333333", "3.....3", "3.222.3", "3.2.2.3", "3.222.3", "3..2..3",
                         "3.....3", "3.2...3", "3.....3", "3333333"});
        break;
    }
}

} // namespace

Picture mainMenu() {
    // The order must match the cases of drawItemIcon, because item n takes its text from index n -
    // 1 and its icon from case n.
    static constexpr std::array<std::string_view, 5> items{
        "ZARNIX CLIMBER", "ZARNIXPEDE", "ZARNIXVADERS", "ORDERING INFORMATION", "QUIT BACK TO DOS"};
    Canvas canvas;
    canvas.frame(0, 0, 319, 199, 3, 1);
    drawGameTitle(canvas, "ZARNIX MATH GAMES", 160, 7);
    canvas.centredText("VERSION " + std::string(houseVersion) + "  -  BY THE ZARNIX TEAM", 160, 28,
                       2);
    canvas.dottedLine(8, 39, 311, 39, 1);

    canvas.frame(24, 48, 295, 158, 3, 1);
    for (int n = 1; n <= 5; ++n) {
        const int top = itemTop(n);
        canvas.roundedBox(itemLeft, top, itemRight, top + 18, 2);
        canvas.centredText(items[static_cast<std::size_t>(n - 1)], 160, top + 6, 3);
        drawItemIcon(canvas, n, itemLeft + 10, top + 4);
        drawItemIcon(canvas, n, itemRight - 17, top + 4);
    }

    canvas.centredText("USE THE ARROW KEYS TO CHOOSE", 160, 167, 2);
    canvas.centredText("THEN PRESS THE RETURN KEY", 160, 180, 3);
    // The drawing above ends at row 199, so the lower half of this double-height picture holds
    // only the canvas background.
    return canvas.capture(screenWidth, 2 * screenHeight);
}

namespace {

// The runner of the quit question travels in a 5-pixel lane: along y 13..17
// and 81..85 of the picture and up and down x 5..9 and 310..314.
constexpr int laneTop = 13;
// Top and left name the first pixel of their lanes, bottom and right the last, so the lower lane
// is rows 81..85 and the right one columns 310..314.
constexpr int laneBottom = 85;
constexpr int laneLeft = 5;
constexpr int laneRight = 314;

void drawQuitBorder(Canvas& canvas, int y) {
    std::string row;
    for (int i = 0; i < 8; ++i) {
        // The space goes before every word but the first, giving 39 characters with no trailing
        // blank to push the row off centre.
        row += i == 0 ? "QUIT" : " QUIT";
    }
    canvas.centredText(row, 160, y, 2);
}

} // namespace

Picture quitQuestion() {
    Canvas canvas;
    Kit& kit = canvas.kit();
    kit.box(0, 0, 319, 98, 3);
    kit.box(1, 1, 318, 97, 1);
    drawQuitBorder(canvas, 3);
    drawQuitBorder(canvas, 88);
    // Two pixels out from the lane leaves one blank row, 12 here and 86 below, between the runner
    // and the line.
    kit.line(laneLeft, laneTop - 2, laneRight, laneTop - 2, 1);
    kit.line(laneLeft, laneBottom + 2, laneRight, laneBottom + 2, 1);

    // This frame bounds the lane on the inside, with column 10, row 18, column 309 and row 80 left
    // blank.
    canvas.frame(11, 19, 308, 79, 3, 1);
    canvas.centredText("DO YOU REALLY WANT TO QUIT ???", 160, 25, 3);
    const Lettering big{1, 2, 2, 0};
    const int yesWidth = canvas.lettersWidth("YES", big);
    const int slashWidth = canvas.lettersWidth("/", big);
    // The three pieces are centred as one word. If they were 50, 16 and 34 wide, left would be
    // 110, the slash would start at 160 and NO at 176.
    const int left = 160 - (yesWidth + slashWidth + canvas.lettersWidth("NO", big)) / 2;
    // The shadow, one pixel right and down, goes first so that the striped letters cover it where
    // they overlap.
    canvas.letters("YES", left + 1, 40, big, solid(1));
    canvas.letters("YES", left, 39, big, striped(3, 2));
    canvas.letters("/", left + yesWidth, 39, big, solid(3));
    canvas.letters("NO", left + yesWidth + slashWidth + 1, 40, big, solid(1));
    canvas.letters("NO", left + yesWidth + slashWidth, 39, big, striped(3, 2));
    canvas.centredText("PRESS Y TO QUIT  N TO CONTINUE", 160, 63, 2);
    // The outer box ends at row 98, so 99 rows take in the whole picture.
    return canvas.capture(screenWidth, 99);
}

} // namespace zarnix::assets
