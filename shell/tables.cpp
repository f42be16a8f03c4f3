/*
 * Turns constants in the source into the strings and images that Program keeps, so that screens
 * can later pick them by index without building anything. The boss lines are laid out like a
 * spreadsheet, with a row of months above rows of figures, all of one width. Pictures are typed as
 * rows of characters and go through imageFromRows, which packs them into two header words followed
 * by the pixel bytes.
 */
#include <array>
#include <cstdio>
#include <string>

#include "core/program.h"
#include "platform/effect_table.h"
#include "shell/startup.h"

namespace zarnix {

namespace {

constexpr std::array<std::string_view, 16> colourNameList{
    "BLACK", "BLUE",    "GREEN",    "CYAN",    "RED",    "MAGENTA", "BROWN",  "WHITE",
    "GREY",  "LT BLUE", "LT GREEN", "LT CYAN", "LT RED", "LT MAG",  "YELLOW", "HI WHITE"};

struct SheetRow {
    std::string_view name;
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

constexpr int sheetWidth = 77;
constexpr int cellWidth = 11;

std::string padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// Column A holds the text; each number ends at the ninth character of its
// cell, followed by two blanks.
std::string sheetLine(const SheetRow& row) {
    std::string line = padded(std::string(row.name), cellWidth);
    for (std::string_view number : row.numbers) {
        // Numbers may have at most nine characters, since a longer one would wrap the unsigned
        // subtraction. For 430.01, three blanks, six characters and two blanks make the 11 of a
        // cell.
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

// The alternate capitals of font 1 lie 70 codes above A..Z.
std::string alternateCapitals(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            // A (65) becomes 135 and Z (90) becomes 160. The sum is beyond a signed char, hence
            // the detour through unsigned char; blanks and other characters stay as they are.
            c = static_cast<char>(static_cast<unsigned char>(c) + 70);
        }
    }
    return result;
}

constexpr std::array<std::string_view, 16> pointerRows{
    "......1111..3.3...3.3..1111......", "........1....3.....3....1........",
    "...222222222222222222222222222...", "..32.........................23..",
    "...2.........................2...", ".112.........................211.",
    "1112.........................2111", "...2.........................2...",
    "1112.........................2111", ".112.........................211.",
    "...2.........................2...", "..32.........................23..",
    "...222222222222222222222222222...", "....11...11..3..3..3..11...11....",
    "...333333333.........333333333...", "...1.3.1.3.1.........1.3.1.3.1...",
};

constexpr std::string_view stripeA = "..3..3..3..3..3..3..3..";
constexpr std::string_view stripeB = ".3..3..3..3.3..3..3..3.";
constexpr std::string_view stripeC = "3..3..3..3...3..3..3..3";

// Each frame replaces A by B, B by C and C by A in the one before, and the third leads back to the
// first. From A to B the dot in column 11 splits into columns 10 and 12, so the dots run outward
// from the middle.
constexpr std::array<std::array<std::string_view, 7>, 3> stripeRows{{
    {stripeA, stripeB, stripeC, stripeA, stripeC, stripeB, stripeA},
    {stripeB, stripeC, stripeA, stripeB, stripeA, stripeC, stripeB},
    {stripeC, stripeA, stripeB, stripeC, stripeB, stripeA, stripeC},
}};

constexpr std::array<std::string_view, 7> definitionTexts{
    "",
    "10000000000000000000",
    "  000000000000000000",
    "  000000000000000000",
    "  000000000000000000",
    "  000000000000000000",
    "  000000000.        ",
};

void storeEffectTunes(Tables& tables) {
    // Numbers without a standard tune must hold an empty string, so the table is cleared before
    // the known ones are stored.
    tables.effectTunes.fill("");
    for (const EffectTune& tune : standardEffectTunes()) {
        const int n = effectNumber(tune.effect);
        if (n >= firstEffectNumber && n <= lastEffectNumber) {
            tables.tune(n) = std::string(tune.string);
        }
    }
}

void storeBossLines(Tables& tables) {
    tables.bossLines.fill(std::string(sheetWidth, ' '));
    tables.bossLines[1] = monthLine();
    for (size_t i = 0; i < sheetRows.size(); ++i) {
        tables.bossLines[i + 3] = sheetLine(sheetRows[i]);
    }
}

} // namespace

ImageStore imageFromRows(std::span<const std::string_view> rows) {
    const int height = static_cast<int>(rows.size());
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    // Four pixels share a byte, two bits each, and every row starts on a new byte: 33 pixels need
    // 66 bits, so 9 bytes.
    const int rowBytes = (2 * width + 7) / 8;
    std::vector<std::uint8_t> bytes(static_cast<size_t>(rowBytes * height), 0);
    for (int y = 0; y < height; ++y) {
        // A row shorter than the first is filled up with colour 0, and a longer one is cut.
        for (int x = 0; x < width && x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[y][x];
            const int colour = c >= '1' && c <= '3' ? c - '0' : 0;
            // The leftmost pixel takes the highest bits: "..32" gives 0, 0, 3 << 2 and 2, which is
            // 14.
            const int shift = 6 - 2 * (x % 4);
            bytes[static_cast<size_t>(y * rowBytes + x / 4)] |=
                static_cast<std::uint8_t>(colour << shift);
        }
    }
    // An odd byte count is rounded up to a whole word. The pointer's 16 rows of 9 bytes take 72
    // words plus the two for the width in bits and the height; no rows at all give just two zero
    // words.
    ImageStore store(2 + (bytes.size() + 1) / 2, 0);
    store[0] = static_cast<ImageWord>(2 * width);
    store[1] = static_cast<ImageWord>(height);
    for (size_t k = 0; k < bytes.size(); ++k) {
        auto word = static_cast<std::uint16_t>(store[2 + k / 2]);
        // Even bytes go to the low half of a word and odd ones to the high half, so bytes 14 and
        // 64 make 0x400E.
        word = static_cast<std::uint16_t>(word | (k % 2 == 0 ? bytes[k] : bytes[k] << 8));
        store[2 + k / 2] = static_cast<ImageWord>(word);
    }
    return store;
}

void setUpTables(Program& p) {
    Tables& tables = p.tables;
    storeEffectTunes(tables);
    storeBossLines(tables);
    p.game.bossRow = 13;
    p.game.bossColumn = 1;
    for (size_t i = 0; i < colourNameList.size(); ++i) {
        tables.colourNames[i] = std::string(colourNameList[i]);
    }
    tables.pointerSprite = imageFromRows(pointerRows);
    for (size_t k = 0; k < stripeRows.size(); ++k) {
        tables.stripeFrames[k + 1] = imageFromRows(stripeRows[k]);
    }
    const std::string prompt = "PRESS SPACEBAR TO CONTINUE";
    tables.continuePrompt[2] = prompt;
    tables.continuePrompt[0] = alternateCapitals(prompt);
    for (size_t i = 0; i < definitionTexts.size(); ++i) {
        tables.definitionLines[i] = std::string(definitionTexts[i]);
    }
}

} // namespace zarnix
