// SPDX-License-Identifier: GPL-3.0-or-later
// The level menu: the value row 2..12 with its marker, the largest problem
// of each operation for the value under the marker, and a rolling title.
#include <string>

#include "core/helpers.h"
#include "core/keys.h"
#include "core/machine_images.h"
#include "core/program.h"
#include "problems/explain.h"
#include "problems/problem_sites.h"

namespace zarnix {

namespace {

// Lets the player set the highest number used in problems, from 2 to 12. showLevelMenu saves the
// screen, draws the fixed parts once and then polls the keyboard: an arrow key changes the number
// and redraws the marker and equations, and a poll without a key moves the animation on by one
// step. The choice goes straight into p.problem.highestNumber, so it holds as soon as the marker
// moves and there is no way to cancel it. Space ends the loop and brings the old screen back.
constexpr int lowestLimit = 2;
// The rows of limitTable, the numbers printed by drawLevelMenu and the marker positions all follow
// this range, so they must change together.
constexpr int highestLimit = 12;

// Row n - 2 holds the equations for n, in the order of the labels in drawLevelMenu. Every text is
// 14 characters long with "=" as the tenth, so the signs stay in line when the number changes.
constexpr std::array<std::array<std::string_view, 4>, 11> limitTable{{
    {"   2 + 2 = 4  ", "   2 - 2 = 0  ", "   2 x 2 = 4  ", "   4 / 2 = 2  "},
    {"   3 + 3 = 6  ", "   3 - 3 = 0  ", "   3 x 3 = 9  ", "   9 / 3 = 3  "},
    {"   4 + 4 = 8  ", "   4 - 4 = 0  ", "   4 x 4 = 16 ", "  16 / 4 = 4  "},
    {"   5 + 5 = 10 ", "   5 - 5 = 0  ", "   5 x 5 = 25 ", "  25 / 5 = 5  "},
    {"   6 + 6 = 12 ", "   6 - 6 = 0  ", "   6 x 6 = 36 ", "  36 / 6 = 6  "},
    {"   7 + 7 = 14 ", "   7 - 7 = 0  ", "   7 x 7 = 49 ", "  49 / 7 = 7  "},
    {"   8 + 8 = 16 ", "   8 - 8 = 0  ", "   8 x 8 = 64 ", "  64 / 8 = 8  "},
    {"   9 + 9 = 18 ", "   9 - 9 = 0  ", "   9 x 9 = 81 ", "  81 / 9 = 9  "},
    {" 10 + 10 = 20 ", " 10 - 10 = 0  ", " 10 x 10 = 100", "100 / 10 = 10 "},
    {" 11 + 11 = 22 ", " 11 - 11 = 0  ", " 11 x 11 = 121", "121 / 11 = 11 "},
    {" 12 + 12 = 24 ", " 12 - 12 = 0  ", " 12 x 12 = 144", "144 / 12 = 12 "},
}};

constexpr char separator = static_cast<char>(227);

// "Z A R N I X   L E V E L" with glyph 227 between the letters.
std::string levelTitle() {
    // The braces make a string of these two characters; parentheses would take them as a count and
    // a fill character.
    std::string title{separator, ' '};
    auto spaced = [&](std::string_view word) {
        for (size_t i = 0; i < word.size(); ++i) {
            if (i > 0) {
                title += separator;
            }
            title += word[i];
        }
    };
    spaced("ZARNIX");
    title += "   ";
    spaced("LEVEL");
    return title + " ";
}

// A heading between two little rails of glyph 203 with end caps 17 and 16.
std::string railedHeading(std::string_view heading, int railLength) {
    std::string rail(1, static_cast<char>(17));
    rail.append(static_cast<size_t>(railLength), static_cast<char>(203));
    rail += static_cast<char>(16);
    return rail + std::string(heading) + rail;
}

void drawLevelMenu(Program& p) {
    Kit& kit = p.kit;
    kit.fillBox(1, 1, 318, 198, 2);
    fillWithChecks(p.kit);

    popBox(p, 40, 6, 279, 28);
    drawCenteredText(p, 2, levelTitle(), 3);

    popBox(p, 15, 38, 304, 73);
    drawCenteredText(p, 6, railedHeading(" HIGHEST NUMBER ", 4), 2);
    drawTextAt(p, 8, 5, " 2  3  4  5  6  7  8  9 10 11 12", 3);

    popBox(p, 15, 78, 304, 156);
    drawCenteredText(p, 11, railedHeading(" HIGHEST EQUATION ", 3), 2);
    drawTextAt(p, 13, 6, "      ADDITION", 3);
    drawTextAt(p, 15, 6, "   SUBTRACTION", 3);
    drawTextAt(p, 17, 6, "MULTIPLICATION", 3);
    drawTextAt(p, 19, 6, "      DIVISION", 3);

    popBox(p, 9, 174, 313, 196);
    const std::string arrows{static_cast<char>(27), static_cast<char>(26)};
    drawCenteredText(p, 23, "USE " + arrows + " TO SET HIGHEST NUMBER", 1);
    drawCenteredText(p, 24, "PRESS SPACEBAR WHEN FINISHED", 1);

    // The second pass lies one pixel higher and Pset replaces what is under it, so only the bottom
    // pixel row of the first pass stays visible.
    for (int y : {176, 175}) {
        kit.putImage(12, y, pointerSprite, PutMode::Pset);
        kit.putImage(274, y, pointerSprite, PutMode::Pset);
    }
}

void showMarker(Program& p, int oldValue) {
    Kit& kit = p.kit;
    const int n = p.problem.highestNumber;
    // The old frame goes first because the two can coincide, as on the opening call, and because
    // neighbours share an edge: 2 spans x 26 to 50 and 3 spans 50 to 74.
    kit.box(24 * oldValue - 22, 51, 24 * oldValue + 2, 67, 0);
    kit.box(24 * n - 22, 51, 24 * n + 2, 67, 1);
    // The equations land at y 96, 112, 128 and 144, level with the labels on text rows 13, 15, 17
    // and 19 at eight pixels a row.
    int y = 96;
    for (std::string_view equation : limitEquations(n)) {
        checkKit(p, kit.drawText(equation, 160, y), site::levelMenuText);
        y += 16;
    }
}

void stepHighestNumber(Program& p, int step) {
    // A copy, since n below refers to the field itself and showMarker still needs the old place.
    // Going right from 12 gives 13, which wraps to 2.
    const int old = p.problem.highestNumber;
    int& n = p.problem.highestNumber;
    n += step;
    if (n > highestLimit) {
        n = lowestLimit;
    } else if (n < lowestLimit) {
        n = highestLimit;
    }
    playEffect(p, Effect::tick);
    showMarker(p, old);
}

// The rolling title band and the running stripes of the two pointers.
struct LevelMenuAnimation {
    int scroll = 1; // 1 up, -1 down
    int stripeFrame = 1;

    void step(Program& p) {
        // Turns the roll round about once in a hundred idle steps.
        if (p.random.rnd() > 0.99) {
            scroll = -scroll;
        }
        rollTitle(p);
        // Runs 3, 2, 1 and then 3 again; the starting value of 1 makes the first step show frame
        // 3.
        if (--stripeFrame < 1) {
            stripeFrame = 3;
        }
        // The qualifier is needed because the member of the same name hides the function.
        const auto stripes = zarnix::stripeFrame(stripeFrame);
        p.kit.putImage(17, 179, stripes, PutMode::Pset);
        p.kit.putImage(279, 179, stripes, PutMode::Pset);
    }

    // Rolls pixel rows 8 to 22 by one. The row about to be overwritten is saved in edge, the other
    // fourteen move as one band, and the saved row comes back at the far end. Both scratch images
    // lose their former contents.
    void rollTitle(Program& p) {
        Kit& kit = p.kit;
        ImageStore& edge = p.scratch.image;
        ImageStore& band = p.scratch.secondImage;
        if (scroll == 1) {
            kit.getImage(45, 8, 274, 8, edge);
            kit.getImage(45, 9, 274, 22, band);
            kit.putImage(45, 8, band, PutMode::Pset);
            kit.putImage(45, 22, edge, PutMode::Pset);
        } else {
            kit.getImage(45, 22, 274, 22, edge);
            kit.getImage(45, 8, 274, 21, band);
            kit.putImage(45, 9, band, PutMode::Pset);
            kit.putImage(45, 8, edge, PutMode::Pset);
        }
    }
};

} // namespace

const std::array<std::string_view, 4>& limitEquations(int n) {
    // A number outside 2 to 12 throws std::out_of_range; one below 2 turns into a huge index
    // first.
    return limitTable.at(static_cast<size_t>(n - lowestLimit));
}

void showLevelMenu(Program& p) {
    playEffect(p, Effect::popUp);
    saveScreen(p);
    drawLevelMenu(p);
    // Drops keys typed before the menu appeared, which would otherwise move the marker or close it
    // at once.
    flushKeys(p);
    selectFont(p, 1);
    // showMarker draws its equations around x 160 with these settings, so they come before its
    // first call.
    checkKit(p, p.kit.setTextJustify(1, 8), site::levelMenuJustify);
    checkKit(p, p.kit.setTextColours(3, 0), site::levelMenuColours);
    showMarker(p, p.problem.highestNumber);

    LevelMenuAnimation animation;
    std::string& key = p.keys.currentKey;
    for (;;) {
        key = p.kit.readKey();
        if (key.empty()) {
            animation.step(p);
            pause(p, 5, site::levelMenuDelay);
        } else if (key == keys::right) {
            stepHighestNumber(p, 1);
        } else if (key == keys::left) {
            stepHighestNumber(p, -1);
        } else if (key == " ") {
            break;
        }
    }
    // The closing space must not stay in the shared currentKey, where spaceBarPressed would still
    // see it.
    key.clear();
    resumeScreen(p);
}

} // namespace zarnix
