// SPDX-License-Identifier: GPL-3.0-or-later
// The thirteen small game images, built from pixel maps into the form that
// getImage produces, so that the games put them with a single putImage.
#include "games/common/sprites.h"

#include <initializer_list>
#include <string_view>

#include "core/program.h"

namespace zarnix {

namespace {

// One character a pixel: a digit is a colour, a dot colour 0.
using PixelMap = std::initializer_list<std::string_view>;

// Any character outside '1'..'3' falls to 0, so a map can't raise an error: a stray '7' becomes
// background just like a dot. The result fits the two bits that imageFromMap has for a pixel.
int colourOf(char c) {
    return c >= '1' && c <= '3' ? c - '0' : 0;
}

// Packs four pixels into a byte and two bytes into a word, behind two header words. The first row
// sets the width for the whole map, so the list must have at least one row, and no row may be
// shorter than the first, as it would be read past its end.
ImageStore imageFromMap(PixelMap rows) {
    const int width = static_cast<int>(rows.begin()->size());
    const int height = static_cast<int>(rows.size());
    // Rounded up so that each row starts on a new byte: the climber's 7 pixels take (7 + 3) / 4 =
    // 2 bytes, the 17 of the small burst take 5.
    const int bytesPerRow = (width + 3) / 4;
    std::vector<std::uint8_t> bytes(static_cast<size_t>(bytesPerRow * height), 0);
    int y = 0;
    for (std::string_view row : rows) {
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel goes into the top two bits, with shifts 6, 4, 2 and 0. The row
            // "133.331" becomes 01 11 11 00 and 11 11 01 00, that is 0x7C and 0xF4. The OR below
            // relies on the bytes starting at zero.
            const int shift = 6 - 2 * (x % 4);
            bytes[static_cast<size_t>(y * bytesPerRow + x / 4)] |=
                static_cast<std::uint8_t>(colourOf(row[static_cast<size_t>(x)]) << shift);
        }
        ++y;
    }
    // An odd number of bytes is rounded up to a whole word. The small burst has 5 x 17 = 85 bytes
    // and so gets 2 + 43 words, and the high half of its last word stays 0.
    ImageStore store(2 + (bytes.size() + 1) / 2, 0);
    // The first header word holds the width in bits, two for each pixel, so 14 for the climber;
    // the second holds the plain number of rows.
    store[0] = static_cast<ImageWord>(2 * width);
    store[1] = static_cast<ImageWord>(height);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Even bytes go into the low half and odd ones into the high half: 0x7C followed by 0xF4
        // gives 0xF47C. The joining is done on unsigned values so that a high byte from 0x80 up
        // brings no sign into it.
        const auto word = static_cast<std::uint16_t>(store[2 + i / 2]);
        const auto value = static_cast<std::uint16_t>(bytes[i] << (i % 2 == 0 ? 0 : 8));
        store[2 + i / 2] = static_cast<ImageWord>(word | value);
    }
    return store;
}

// Climber: 7 x 10, top-left corner at the climber's position.
const PixelMap climberStanding{
    "3232323", ".3.3.3.", ".33233.", "..333..", "3333333",
    "3.333.3", "3.333.3", "..333..", "..3.3..", "133.331",
};
const PixelMap climberArmsLeft{
    "3232323", "..3.3.3", "3.33233", "3.333..", "3333333",
    "..333.3", "..333.3", "..333..", "2.3.3..", "133.331",
};
const PixelMap climberArmsRight{
    "3232323", "3.3.3..", "33233.3", "..333.3", "3333333",
    "3.333..", "3.333..", "..333..", "..3.3.2", "133.321",
};
// Leaves out one row of the standing body and adds an empty one on top, so the image stays 7 x 10
// and the feet keep their row.
const PixelMap climberDucked{
    ".......", "3232323", ".3.3.3.", ".33233.", "..333..",
    "3333333", "3.333.3", "3.333.3", "..3.3..", "133.331",
};
// Here the empty row is at the bottom: the feet are one row higher than in the standing pose, at
// the same image size.
const PixelMap climberLegsApart{
    "3232323", ".3.3.3.", ".33233.", "..333..", "3333333",
    "3.333.3", "3.333.3", "..333..", "233.332", ".......",
};

const PixelMap ball{".33.", "3113", "3113", ".33."};

// Explosions: jagged stars, mostly colours 3 and 2 with a few colour-1 sparks.
const PixelMap burstSmallMap{
    "........3........", "........3........", "........3........", "...3..2.3.2..3...",
    "....3.2.3.2.3....", ".....3.333.3.....", "...22.32223.22...", ".....3222223.....",
    "33333322122333333", ".....3222223.....", "...22.32223.22...", ".....3.333.3.....",
    "....3.2.3.2.3....", "...3..2.3.2..3...", "........3........", "........3........",
    "........3........",
};
// The three bursts differ in size, so each needs its own offset to sit on a point: the middle of
// the star is at (8, 8) in the small map, (12, 10) in this one and (13, 11) in the large one.
const PixelMap burstMediumMap{
    "............3............", "............3............", "............3............",
    "............3............", ".....3...2..3..2...3.....", "......33..2.3.2..33......",
    ".......3..23332..3.......", "........333323333........", ".....222332222233222.....",
    "........322121223........", "3333333332221222333333333", "........322121223........",
    ".....222332222233222.....", "........333323333........", ".......3..23332..3.......",
    "......33..2.3.2..33......", ".....3...2..3..2...3.....", "............3............",
    "............3............", "............3............", "............3............",
};
const PixelMap burstLargeMap{
    ".............3..............", ".............3..............", ".............3..............",
    ".............3..............", ".....3....2..3..2....3......", "......3...2..3..2...3.......",
    ".......33..23332..33........", "........3.3333333.3.........", ".....2...332222233...2......",
    "......223322222223322.......", "........32221212223.........", "3333333332212121223333333333",
    "........32221212223.........", "......223322222223322.......", ".....2...332222233...2......",
    "........3.3333333.3.........", ".......33..23332..33........", "......3...2..3..2...3.......",
    ".....3....2..3..2....3......", ".............3..............", ".............3..............",
    ".............3..............", ".............3..............", ".............3..............",
};

// Pede: 5 x 5 body segment, the T and F answer blocks and the bonus block.
const PixelMap pedeSegment{"3...3", ".333.", ".3.3.", ".333.", "3...3"};
// The top-left pixel of a block must not be a dot. freeFieldCells and placeBlock look at that one
// pixel to tell whether a cell is taken.
const PixelMap pedeTrue{"33333", "..3..", "..3..", "..3..", "..3.."};
const PixelMap pedeFalse{"3333.", "3....", "333..", "3....", "3...."};
// The corner is colour 2, not 3, for a reason: bonusSpiral leaves the block on the screen, and
// pedeTick then takes a 3 at the corner for the snake's own body.
const PixelMap pedeBonus{"22222", "2...2", "2.3.2", "2...2", "22222"};

} // namespace

// Has to run before a game draws, since the games read the images straight from p.sprites. A
// second run would just replace them with equal ones.
void buildSprites(Program& p) {
    Sprites& s = p.sprites;
    s.climberSprite = imageFromMap(climberStanding);
    s.climberPoseA = imageFromMap(climberArmsLeft);
    s.climberPoseB = imageFromMap(climberArmsRight);
    s.climberPoseC = imageFromMap(climberDucked);
    s.climberPoseD = imageFromMap(climberLegsApart);
    s.ballSprite = imageFromMap(ball);
    s.burstSmall = imageFromMap(burstSmallMap);
    s.burstMedium = imageFromMap(burstMediumMap);
    s.burstLarge = imageFromMap(burstLargeMap);
    s.pede[pedeSegmentImage] = imageFromMap(pedeSegment);
    s.pede[pedeTrueImage] = imageFromMap(pedeTrue);
    s.pede[pedeFalseImage] = imageFromMap(pedeFalse);
    s.pede[pedeBonusImage] = imageFromMap(pedeBonus);
}

} // namespace zarnix
