// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/boss_screen.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/keys.h"
#include "core/program.h"
#include "extras/colours.h"
#include "extras/extras_sites.h"

namespace zarnix {

namespace {

// Covers the game with a text-mode spreadsheet and brings the game back. bossScreen saves the
// picture, switches to text mode, draws the sheet once and then loops: status lines and
// highlighted cell, wait for a key, plain cell again, act on the key. The cell's position lives in
// p.game.boss, so it outlasts the visit. A return to the game leaves the loop by a break, and
// leaveBossScreen then restores mode, colours and picture in that order.
constexpr int grey = 7;
constexpr int black = 0;
constexpr int sheetRowCount = 21;
constexpr int sheetColumns = 7;
constexpr int cellWidth = 11;
// Counted from 1 with the names in column 1: the cell is F:14, which shows Idaho's 1014.71.
constexpr int secretRow = 14;
constexpr int secretColumn = 6;

// Code page 437 characters of the frames.
constexpr char vertical = '\xB3';
constexpr char formulaMark = '\xAF';
constexpr char doubleVertical = '\xBA';
constexpr char doubleHorizontal = '\xCD';
constexpr char doubleTopLeft = '\xC9';
constexpr char doubleTopRight = '\xBB';
constexpr char doubleBottomLeft = '\xC8';
constexpr char doubleBottomRight = '\xBC';
constexpr char singleHorizontal = '\xC4';
constexpr char mixedTopLeft = '\xD6';
constexpr char mixedTopRight = '\xB7';
constexpr char mixedBottomLeft = '\xD3';
constexpr char mixedBottomRight = '\xBD';
constexpr char labelPad = '\xF9';
constexpr char valueMark = '\xF7';

void printAt(Kit& kit, int row, int column, int foreground, int background, std::string_view text) {
    kit.textColour(foreground, background);
    kit.textLocate(row, column);
    kit.textPrint(text);
}

std::string repeated(char c, int count) {
    return std::string(static_cast<size_t>(count), c);
}

// A number as BASIC prints it: a leading blank when not negative.
std::string basicNumber(long long n) {
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

struct SheetRow {
    std::string_view name;
    // The figures for columns B to G, kept as text so that a closing zero as in "1322.40" is shown
    // as written.
    std::array<std::string_view, 6> numbers;
};

constexpr std::array<SheetRow, 19> sheetRows{{
    {"Alabama", {"9686.19", "9581.75", "6342.55", "8113.94", "430.01", "7111.21"}},
    {"Alaska", {"2017.11", "5511.78", "8995.36", "566.36", "9791.09", "4144.34"}},
    {"Arizona", {"5195.15", "9703.58", "1386.08", "5054.99", "3138.52", "7021.23"}},
    {"Arkansas", {"1322.40", "1293.24", "7861.99", "3994.58", "400.46", "4798.39"}},
    {"California", {"8741.87", "4506.56", "9799.38", "493.65", "909.09", "7329.71"}},
    {"Colorado", {"246.17", "9957.54", "4504.16", "1088.72", "4820.22", "4124.62"}},
    {"Connecticut", {"755.86", "1929.72", "1762.19", "2534.01", "5583.66", "843.76"}},
    {"Delaware", {"4513.51", "6853.86", "2448.19", "4466.09", "9778.13", "928.71"}},
    {"Florida", {"8188.02", "6676.30", "8982.97", "1934.52", "6828.65", "130.31"}},
    {"Georgia", {"693.34", "3723.22", "5308.26", "2215.51", "5931.34", "4175.49"}},
    {"Hawaii", {"6892.29", "762.92", "8328.69", "309.56", "492.80", "7851.39"}},
    {"Idaho", {"8790.17", "8143.46", "8587.05", "6698.14", "1014.71", "2301.76"}},
    {"Illinois", {"3002.83", "4240.34", "9089.84", "3098.64", "1265.78", "1511.73"}},
    {"Indiana", {"6219.84", "4613.75", "7309.73", "4217.63", "7472.19", "7872.24"}},
    {"Iowa", {"8261.51", "8018.34", "7693.19", "2038.29", "1916.58", "1328.38"}},
    {"Kansas", {"6693.07", "5690.46", "2302.46", "7985.16", "460.17", "9877.30"}},
    {"Kentucky", {"4666.62", "4603.91", "2668.56", "3014.37", "3587.85", "6465.53"}},
    {"Louisiana", {"9611.47", "971.19", "2897.39", "2517.67", "7781.18", "8637.03"}},
    {"Maine", {"2214.04", "9485.94", "7529.61", "3736.95", "6554.34", "8207.21"}},
}};

constexpr std::array<std::string_view, 6> monthNames{"January", "February", "March",
                                                     "April",   "May",      "June"};

// Seven cells of 11 characters. currentCell relies on every sheet line having this length.
constexpr int sheetWidth = 77;

std::string padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// Column A holds the text; each number ends at the ninth character of its
// cell, followed by two blanks.
std::string sheetLine(const SheetRow& row) {
    std::string line = padded(std::string(row.name), cellWidth);
    for (std::string_view number : row.numbers) {
        // "9686.19" has seven characters, so two blanks go before it and two after. A number
        // longer than nine would make the unsigned count wrap to a huge one.
        line += std::string(9 - number.size(), ' ') + std::string(number) + "  ";
    }
    return padded(line, sheetWidth);
}

std::string monthLine() {
    std::string line(cellWidth, ' ');
    for (std::string_view month : monthNames) {
        line += padded(" " + std::string(month), cellWidth);
    }
    return padded(line, sheetWidth);
}

// The sheet's text on row `row`, 1..21: the months, a blank row, the states.
std::string sheetText(int row) {
    if (row == 1) {
        return monthLine();
    }
    // Sheet rows 3..21 take entries 0..18; row 2 falls through to the blank line.
    if (row >= 3 && row - 3 < static_cast<int>(sheetRows.size())) {
        return sheetLine(sheetRows[static_cast<size_t>(row - 3)]);
    }
    return std::string(sheetWidth, ' ');
}

std::string columnHeader() {
    // Two blanks stand above the row numbers. Each of the seven columns adds 11 characters and the
    // closing frame one more: 2 + 77 + 1 = 80.
    std::string header = "  ";
    for (int c = 0; c < sheetColumns; ++c) {
        header += vertical;
        header += "    ";
        header += static_cast<char>('A' + c);
        header += "     ";
    }
    return header + vertical;
}

void drawSheet(Kit& kit) {
    printAt(kit, 1, 1, black, grey, columnHeader());
    for (int r = 1; r <= sheetRowCount; ++r) {
        std::string number = std::to_string(r);
        number.insert(0, 2 - number.size(), ' ');
        printAt(kit, r + 1, 1, black, grey, number + vertical);
        // Sheet row r lies on screen row r + 1, under the header, and its text starts at column 4,
        // after the two digits and the frame.
        printAt(kit, r + 1, 4, grey, black, sheetText(r));
    }
}

std::string currentCell(BossCursor at) {
    // Cuts the cell out of the line: column 1 starts at offset 0, column 7 at 66 and ends at 77,
    // the line's full width.
    return sheetText(at.row).substr(static_cast<size_t>(cellWidth * at.column - 10 - 1), cellWidth);
}

void printCurrentCell(Kit& kit, BossCursor at, int foreground, int background) {
    // The same cell on the screen: column 1 starts at 4 and column 7 at 70, reaching column 80.
    printAt(kit, at.row + 1, cellWidth * at.column - 7, foreground, background, currentCell(at));
}

std::string cellKind(BossCursor at) {
    // Both texts have 11 characters, so the shorter word also wipes what the longer one left. The
    // blank row 2 counts as text.
    return at.row < 3 || at.column == 1 ? "Text}      " : "Numeric}   ";
}

void drawStatusLines(Kit& kit, BossCursor at) {
    printAt(kit, 23, 29, grey, black, "Time =");
    printAt(kit, 23, 47, grey, black, "Date =");
    printAt(kit, 23, 67, grey, black, "/ = Commands");
    const std::string cellName = std::string("{") + static_cast<char>('@' + at.column) + ":" +
                                 std::to_string(at.row) + " - ";
    printAt(kit, 23, 1, grey, black, cellName + cellKind(at));
    printCurrentCell(kit, at, black, grey);
    printAt(kit, 24, 1, grey, black, repeated(formulaMark, 3) + " " + currentCell(at) + "     ");
}

std::string timeText(Kit& kit) {
    const ClockTime t = kit.clock();
    return twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

std::string dateText(Kit& kit) {
    const CalendarDate d = kit.date();
    return twoDigits(d.month) + "-" + twoDigits(d.day) + "-" + std::to_string(d.year);
}

// Polls until a key arrives, keeping the clock and the date up to date;
// they are printed again whenever what they show has changed.
std::string waitWithClock(Kit& kit) {
    // Empty, so the first pass prints the time even when a key is already waiting.
    std::string shown;
    for (;;) {
        const std::string key = readKeyUpper(kit);
        const std::string now = timeText(kit) + dateText(kit);
        if (now != shown) {
            printAt(kit, 23, 36, grey, black, timeText(kit));
            printAt(kit, 23, 54, grey, black, dateText(kit));
            shown = now;
        }
        if (!key.empty()) {
            return key;
        }
    }
}

void moveCursor(BossCursor& at, int rowStep, int columnStep) {
    int& row = at.row;
    int& column = at.column;
    row += rowStep;
    column += columnStep;
    // Steps are of one cell, so going past an edge lands on the opposite one: up from row 1 gives
    // 21. Wrapping sideways does not change the row.
    if (row < 1) {
        row = sheetRowCount;
    } else if (row > sheetRowCount) {
        row = 1;
    }
    if (column < 1) {
        column = sheetColumns;
    } else if (column > sheetColumns) {
        column = 1;
    }
}

bool onSecretCell(BossCursor at) {
    return at.row == secretRow && at.column == secretColumn;
}

void drawCommandBox(Kit& kit) {
    // Blanks out both status lines first, since the box starts at column 2 and would leave parts
    // of them uncovered.
    printAt(kit, 23, 1, grey, black, repeated(' ', 79));
    printAt(kit, 24, 1, grey, black, repeated(' ', 79));
    printAt(kit, 23, 2, grey, black,
            doubleTopLeft + repeated(doubleHorizontal, 74) + doubleTopRight);
    // The text and its blanks make 74 characters between the frames, as wide as the rows above and
    // below, so a change of wording must keep that count.
    printAt(kit, 24, 1, grey, black,
            std::string(" ") + doubleVertical + " " +
                "Press Q for instant quit to DOS, or SPACEBAR to resume" + " previous program. " +
                doubleVertical);
    printAt(kit, 25, 2, grey, black,
            doubleBottomLeft + repeated(doubleHorizontal, 74) + doubleBottomRight);
}

// The space bar goes back to the game; Q ends the program.
void runCommandBox(Program& p) {
    drawCommandBox(p.kit);
    // Other keys are ignored. The box is not wiped on return, because bossScreen leaves the text
    // screen right after.
    for (;;) {
        const std::string key = readKeyUpper(p.kit);
        if (key == "Q") {
            shutdown(p);
        }
        if (key == " ") {
            return;
        }
    }
}

std::string labelledLine(std::string_view label) {
    std::string padded =
        repeated(labelPad, 13 - static_cast<int>(label.size())) + std::string(label);
    return std::string(1, doubleVertical) + " " + padded + " " + valueMark + repeated(' ', 19) +
           doubleVertical;
}

std::string secondsSinceMidnight(Kit& kit) {
    char text[32];
    std::snprintf(text, sizeof text, " %.2f", kit.timeOfDay());
    return text;
}

// The memory figures of this process, a running timer below them, until a
// key (used up) sends the player back to the game.
void showMemoryFigures(Kit& kit) {
    kit.textColour(grey, black);
    kit.textClear();
    const std::string emptyLine =
        std::string(1, doubleVertical) + repeated(' ', 35) + doubleVertical;
    printAt(kit, 1, 1, grey, black, mixedTopLeft + repeated(singleHorizontal, 35) + mixedTopRight);
    constexpr std::string_view labels[] = {"STRING SPACE", "ARRAY SPACE", "STACK SPACE",
                                           "VIRTUAL SPACE", "TIMER"};
    int row = 2;
    for (std::string_view label : labels) {
        printAt(kit, row, 1, grey, black, labelledLine(label));
        // Labels stand on rows 2, 4, 6, 8 and 10 with an empty line under each but the last, where
        // the bottom of the frame follows on row 11.
        if (row < 10) {
            printAt(kit, row + 1, 1, grey, black, emptyLine);
        }
        row += 2;
    }
    printAt(kit, 11, 1, grey, black,
            mixedBottomLeft + repeated(singleHorizontal, 35) + mixedBottomRight);

    // Read once on entry: these four figures stay as they are while only the timer runs.
    const MemoryFigures figures = kit.memoryFigures();
    printAt(kit, 2, 17, grey, black, basicNumber(figures.freeHeap));
    printAt(kit, 4, 17, grey, black, basicNumber(figures.largestFreeBlock));
    printAt(kit, 6, 17, grey, black, basicNumber(figures.freeStack));
    printAt(kit, 8, 17, grey, black, basicNumber(figures.freeAddressSpace));
    std::string shown;
    while (readKeyUpper(kit).empty()) {
        const std::string timer = secondsSinceMidnight(kit);
        if (timer != shown) {
            printAt(kit, 10, 17, grey, black, timer);
            shown = timer;
        }
    }
}

void leaveBossScreen(Program& p) {
    // Mode first, picture last: the saved picture belongs to the graphics mode, so that mode must
    // be back before it is drawn again.
    checkKit(p, p.kit.setGraphicsMode(1), site::bossGraphicsMode);
    applyColours(p);
    resumeScreen(p);
}

} // namespace

void bossScreen(Program& p) {
    // Must come before the change to text mode, while the game's picture is still on the screen.
    saveScreen(p);
    checkKit(p, p.kit.setGraphicsMode(0), site::bossTextMode);
    drawSheet(p.kit);
    flushKeys(p);
    for (;;) {
        drawStatusLines(p.kit, p.game.boss);
        const std::string key = waitWithClock(p.kit);
        // Takes the highlight off the old cell before the cursor may move; drawStatusLines puts it
        // on the new one in the next round.
        printCurrentCell(p.kit, p.game.boss, grey, black);
        if (key == keys::up) {
            moveCursor(p.game.boss, -1, 0);
        } else if (key == keys::down) {
            moveCursor(p.game.boss, 1, 0);
        } else if (key == keys::left) {
            moveCursor(p.game.boss, 0, -1);
        } else if (key == keys::right) {
            moveCursor(p.game.boss, 0, 1);
        } else if (key == "Q") {
            shutdown(p);
        } else if (key == " ") {
            break;
        } else if (key == "/") {
            runCommandBox(p);
            break;
        } else if (key == keys::altJ && onSecretCell(p.game.boss)) {
            showMemoryFigures(p.kit);
            break;
        } else if (key == keys::altV && onSecretCell(p.game.boss)) {
            playEffect(p, Effect::popUp);
            // No break here: autoplay is switched on while the sheet stays up until another key
            // leaves it.
            p.game.autoPlay = true;
        }
    }
    // The keys read above stayed in a local variable; this drops whatever p.keys still held, so
    // that the game does not act on it on return.
    p.keys.currentKey.clear();
    leaveBossScreen(p);
}

} // namespace zarnix
