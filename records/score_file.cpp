// ZARNIX.SCO: colours, the roster and the three high-score tables in 1200
// bytes. The head lists as a title line and a beep; the roster and tables
// are scrambled pair by pair so they cannot simply be typed into the file.
#include <cstdint>
#include <string>
#include <vector>

#include "records/records.h"
#include "records/score_format.h"
#include "shell/program.h"

namespace zarnix {

namespace {

constexpr std::size_t fileSize = 1200;
constexpr std::size_t plainSize = 100;
constexpr std::uint8_t firstAddend = 43;
constexpr std::uint8_t secondAddend = 61;

std::uint8_t addendAt(std::size_t offset) {
    return (offset - plainSize) % 2 == 0 ? firstAddend : secondAddend;
}

std::string headText() {
    std::string head = "\n\rZarnix Version 3.6 High Score File\n\r\x07\x1A\n\r";
    head += std::string(51, '#');
    return head; // 93 bytes
}

void setDefaults(Program& p) {
    p.colours = ColourState{};
    p.records.rosterNames = emptyRoster();
    p.records.scoreTables = emptyScoreTables();
}

int colourByte(std::uint8_t value, int highest, int fallback) {
    return value > highest ? fallback : value;
}

bool unscramble(std::vector<std::uint8_t>& bytes) {
    for (std::size_t offset = plainSize; offset < bytes.size(); ++offset) {
        int value = bytes[offset] - addendAt(offset);
        if (value < 32) {
            return false;
        }
        bytes[offset] = static_cast<std::uint8_t>(value);
    }
    return true;
}

std::string textAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t length) {
    return std::string(bytes.begin() + static_cast<long>(offset),
                       bytes.begin() + static_cast<long>(offset + length));
}

} // namespace

std::string emptyScoreTable() {
    return emptyScoreTables()[1];
}

std::vector<std::uint8_t> scoreFileImage(const Program& p) {
    std::string image = headText();
    image += static_cast<char>(p.colours.cgaBackground);
    image += static_cast<char>(p.colours.cgaPalette);
    for (int colour : p.colours.egaColours) {
        image += static_cast<char>(colour);
    }
    image += '@';
    for (int slot = 1; slot <= 10; ++slot) {
        image += fitText(p.records.rosterNames[slot], 16) + "....";
    }
    for (int table = 1; table <= 3; ++table) {
        image += fitText(p.records.scoreTables[table], 300);
    }
    std::vector<std::uint8_t> bytes(image.begin(), image.end());
    for (std::size_t offset = plainSize; offset < bytes.size(); ++offset) {
        bytes[offset] = static_cast<std::uint8_t>(bytes[offset] + addendAt(offset));
    }
    return bytes;
}

void loadScoreFile(Program& p) {
    setDefaults(p);
    auto file = p.kit.readFile(p.config.scoreFilePath);
    if (!file || file->size() != fileSize) {
        return;
    }
    std::vector<std::uint8_t> bytes = *file;
    if (!unscramble(bytes)) {
        return;
    }
    p.colours.cgaBackground = colourByte(bytes[93], 15, 1);
    p.colours.cgaPalette = colourByte(bytes[94], 3, 1);
    const std::array<int, 4> egaDefaults = ColourState{}.egaColours;
    for (std::size_t i = 0; i < 4; ++i) {
        p.colours.egaColours[i] = colourByte(bytes[95 + i], 15, egaDefaults[i]);
    }
    for (int slot = 1; slot <= 10; ++slot) {
        p.records.rosterNames[slot] =
            textAt(bytes, 100 + 20 * static_cast<std::size_t>(slot - 1), 16);
    }
    for (int table = 1; table <= 3; ++table) {
        p.records.scoreTables[table] = textAt(bytes, 300 * static_cast<std::size_t>(table), 300);
    }
}

void saveScoreFile(Program& p) {
    std::vector<std::uint8_t> bytes = scoreFileImage(p);
    p.kit.replaceFile(p.config.scoreFilePath, bytes);
}

} // namespace zarnix
