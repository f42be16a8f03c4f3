// SPDX-License-Identifier: GPL-3.0-or-later
// ZARNIX.SCO: colours, the roster and the three high-score tables in 1200
// bytes. The head lists as a title line and a beep; the roster and tables
// are scrambled pair by pair so they cannot simply be typed into the file.
#include "records/score_image.h"

#include <algorithm>

#include "platform/version.h"
#include "records/score_format.h"

namespace zarnix {

namespace {

// Converts between the bytes of the score file and a ScoreFileContent. parseScoreFile checks the
// size, takes the addends off a copy and then reads each field at a fixed offset; scoreFileBytes
// lays the fields out in the same order and puts the addends on last. The layout is thus written
// down twice, as offsets for reading and as the order of appending for writing, and both must
// change together. Reading does not look at the head text.
constexpr std::size_t plainSize = 100;
constexpr std::uint8_t firstAddend = 43;
constexpr std::uint8_t secondAddend = 61;

// Offset 100 gets 43, 101 gets 61, 102 gets 43 again. Meant for offsets from plainSize on.
std::uint8_t addendAt(std::size_t offset) {
    return (offset - plainSize) % 2 == 0 ? firstAddend : secondAddend;
}

// The colours follow directly, and parseScoreFile expects them at offset 93, so a houseVersion of
// another length would shift every later field.
std::string headText() {
    std::string head =
        "\n\rZarnix Version " + std::string(houseVersion) + " High Score File\n\r\x07\x1A\n\r";
    head += std::string(51, '#');
    return head; // 93 bytes
}

int colourByte(std::uint8_t value, int highest, int fallback) {
    return value > highest ? fallback : value;
}

bool unscramble(std::vector<std::uint8_t>& bytes) {
    for (std::size_t offset = plainSize; offset < bytes.size(); ++offset) {
        int value = bytes[offset] - addendAt(offset);
        // The text fields hold no codes below the blank, so a smaller value marks the file as
        // unusable: at offset 100, byte 75 gives 32 and passes, 74 gives 31 and fails. The bytes
        // are then left half converted, which is harmless because the caller drops its copy.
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

// A table's ten entries of 30 characters: the name in 20, the score in 10,
// "0000000000" for an empty place.
constexpr std::size_t entryLength = 30;
constexpr std::size_t nameLength = 20;
constexpr std::string_view emptyScoreField = "0000000000";

ScoreTable tableAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    ScoreTable table;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const std::string entry = textAt(bytes, offset + entryLength * k, entryLength);
        // Trimmed as scoreEntry does it, so loaded and newly made entries have the same form.
        table[k] = {trimmedRight(std::string_view(entry).substr(0, nameLength)),
                    scoreFieldValue(std::string_view(entry).substr(nameLength))};
    }
    return table;
}

} // namespace

std::string scoreEntryText(const ScoreEntry& entry) {
    // An empty place is written as ten zeros, not as blanks and one zero; scoreFieldValue reads
    // both as 0.
    return fitText(entry.name, nameLength) +
           (entry.score == 0 ? std::string(emptyScoreField) : scoreField(entry.score));
}

bool egaColourTakenByOthers(const std::array<int, 4>& colours, std::size_t list) {
    for (std::size_t other = 0; other < colours.size(); ++other) {
        if (other != list && colours[other] == colours[list]) {
            return true;
        }
    }
    return false;
}

void repairRepeatedEgaColours(std::array<int, 4>& colours) {
    const std::array<int, 4> defaults = ColourState{}.egaColours;
    // Starts at 1 and looks only at earlier colours, so the first of two equal ones is kept and
    // the later one replaced.
    for (std::size_t i = 1; i < colours.size(); ++i) {
        const auto before = colours.begin() + static_cast<long>(i);
        if (std::find(colours.begin(), before, colours[i]) == before) {
            continue;
        }
        const int repeated = colours[i];
        colours[i] = defaults[i];
        // Tries the default first, then counts up from the repeated colour: for a second 15 the
        // next tries are 0, 1, 2. Three other colours can block at most three of the sixteen, so a
        // free one is found.
        for (int step = 1; egaColourTakenByOthers(colours, i) && step < 16; ++step) {
            colours[i] = (repeated + step) % 16;
        }
    }
}

std::optional<ScoreFileContent> parseScoreFile(std::span<const std::uint8_t> file) {
    if (file.size() != scoreFileSize) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(file.begin(), file.end());
    if (!unscramble(bytes)) {
        return std::nullopt;
    }
    ScoreFileContent content;
    content.colours.cgaBackground = colourByte(bytes[93], 15, 1);
    content.colours.cgaPalette = colourByte(bytes[94], 3, 1);
    const std::array<int, 4> egaDefaults = ColourState{}.egaColours;
    for (std::size_t i = 0; i < 4; ++i) {
        content.colours.egaColours[i] = colourByte(bytes[95 + i], 15, egaDefaults[i]);
    }
    // Must follow the range checks, since a default put in for a value that is too high may itself
    // repeat another colour.
    repairRepeatedEgaColours(content.colours.egaColours);
    for (std::size_t slot = 0; slot < content.rosterNames.size(); ++slot) {
        // Each slot takes 20 bytes, of which the name is the first 16; index 3 starts at 160.
        content.rosterNames[slot] = textAt(bytes, 100 + 20 * slot, 16);
    }
    for (std::size_t table = 0; table < content.scoreTables.size(); ++table) {
        // The tables start at 300, 600 and 900, each with ten entries of 30 bytes.
        content.scoreTables[table] = tableAt(bytes, 300 * (table + 1));
    }
    return content;
}

std::vector<std::uint8_t> scoreFileBytes(const ScoreFileContent& content) {
    std::string image = headText();
    image += static_cast<char>(content.colours.cgaBackground);
    image += static_cast<char>(content.colours.cgaPalette);
    for (int colour : content.colours.egaColours) {
        image += static_cast<char>(colour);
    }
    // Fills byte 99, after 93 of head and 6 of colours, so that the roster starts exactly at
    // plainSize.
    image += '@';
    for (const std::string& name : content.rosterNames) {
        // Fitting to 16 keeps a short or long name from shifting what follows.
        image += fitText(name, 16) + "....";
    }
    for (const ScoreTable& table : content.scoreTables) {
        for (const ScoreEntry& entry : table) {
            image += scoreEntryText(entry);
        }
    }
    std::vector<std::uint8_t> bytes(image.begin(), image.end());
    // Done last, on the finished image, because the addend depends on the final offset: "A" (65)
    // at offset 100 becomes 108.
    for (std::size_t offset = plainSize; offset < bytes.size(); ++offset) {
        bytes[offset] = static_cast<std::uint8_t>(bytes[offset] + addendAt(offset));
    }
    return bytes;
}

} // namespace zarnix
