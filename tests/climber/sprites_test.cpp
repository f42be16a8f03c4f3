// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <string>
#include <vector>

#include "climber_fixture.h"

namespace zarnix::testing {
namespace {

// Checks the program's sprites by putting them on the simulated screen and reading the pixels
// back, rather than by comparing their packed data with constants. rowsOf clears the screen, draws
// one image and returns its rows as text, which the pixel map and burst tests then compare or
// count. The other tests use the screen directly, to show that getImage gives back the same stored
// form and that a second Xor put removes a climber.
class SpritesTest : public ClimberTest {
  protected:
    // Puts the image on a clear screen and reads its rows back as digits.
    std::vector<std::string> rowsOf(const ImageStore& image) {
        // Clearing the whole screen first keeps an earlier image from showing up in the rows.
        kit.fillBox(0, 0, 319, 199, 0);
        kit.putImage(10, 10, image, PutMode::Pset);
        std::vector<std::string> rows;
        for (int y = 0; y < image[1]; ++y) {
            std::string row;
            // The first element of an image is its width in bits at 2 bits a pixel, so a width of
            // 7 is stored as 14; the second is the height in rows.
            for (int x = 0; x < image[0] / 2; ++x) {
                const int c = pixel(10 + x, 10 + y);
                row += c == 0 ? '.' : static_cast<char>('0' + c);
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(SpritesTest, ClimberImagesAreTheirPixelMaps) {
    const Sprites& s = program.sprites;
    struct Case {
        const ImageStore* image;
        std::vector<std::string> rows;
    };
    // All five climber images are 7 by 10, so they can stand in for one another at the same
    // position. Pose C keeps its top row blank and pose D its bottom row, to hold that size. The
    // 1s in the middle of the ball are the shelves' colour, which the head test has to tell from a
    // real shelf.
    const Case cases[] = {
        {&s.climberSprite,
         {"3232323",
          ".3.3.3.",
          ".33233.",
          "..333..",
          "3333333",
          "3.333.3",
          "3.333.3",
          "..333..",
          "..3.3..",
          "133.331"}},
        {&s.climberPoseA,
         {"3232323",
          "..3.3.3",
          "3.33233",
          "3.333..",
          "3333333",
          "..333.3",
          "..333.3",
          "..333..",
          "2.3.3..",
          "133.331"}},
        {&s.climberPoseB,
         {"3232323",
          "3.3.3..",
          "33233.3",
          "..333.3",
          "3333333",
          "3.333..",
          "3.333..",
          "..333..",
          "..3.3.2",
          "133.321"}},
        {&s.climberPoseC,
         {".......",
          "3232323",
          ".3.3.3.",
          ".33233.",
          "..333..",
          "3333333",
          "3.333.3",
          "3.333.3",
          "..3.3..",
          "133.331"}},
        {&s.climberPoseD,
         {"3232323",
          ".3.3.3.",
          ".33233.",
          "..333..",
          "3333333",
          "3.333.3",
          "3.333.3",
          "..333..",
          "233.332",
          "......."}},
        {&s.ballSprite, {".33.", "3113", "3113", ".33."}},
        {&s.pede[pedeSegmentImage], {"3...3", ".333.", ".3.3.", ".333.", "3...3"}},
        {&s.pede[pedeTrueImage], {"33333", "..3..", "..3..", "..3..", "..3.."}},
        {&s.pede[pedeFalseImage], {"3333.", "3....", "333..", "3....", "3...."}},
        {&s.pede[pedeBonusImage], {"22222", "2...2", "2.3.2", "2...2", "22222"}},
    };
    for (const Case& c : cases) {
        // Whole lists of rows are compared, so an image of the wrong height or width fails as well
        // as one with a wrong pixel.
        EXPECT_EQ(rowsOf(*c.image), c.rows);
    }
}

TEST_F(SpritesTest, ImagesAreInTheFormGetImageWrites) {
    const Sprites& s = program.sprites;
    const ImageStore* all[] = {&s.climberSprite,
                               &s.climberPoseA,
                               &s.climberPoseB,
                               &s.climberPoseC,
                               &s.climberPoseD,
                               &s.ballSprite,
                               &s.burstSmall,
                               &s.burstMedium,
                               &s.burstLarge,
                               &s.pede[0],
                               &s.pede[1],
                               &s.pede[2],
                               &s.pede[3]};
    for (const ImageStore* image : all) {
        const int width = (*image)[0] / 2;
        const int height = (*image)[1];
        // Four pixels go into a byte and each row starts on a new byte. The 7 by 10 climber takes
        // 2 bytes a row, 20 in all.
        const size_t bytes = static_cast<size_t>((width + 3) / 4 * height);
        // Two elements of header come first, then two bytes to an element, rounded up. The climber
        // needs 2 + 10 = 12; the small burst has 17 rows of 5 bytes, 85 in all, so 2 + 43 = 45.
        EXPECT_EQ(image->size(), 2 + (bytes + 1) / 2);
        kit.fillBox(0, 0, 319, 199, 0);
        kit.putImage(20, 30, *image, PutMode::Pset);
        // The buffer starts as zeros with 8 elements to spare; the spare part is cut off below,
        // because the comparison also covers the size.
        ImageStore readBack(image->size() + 8, 0);
        // The second corner belongs to the area read, hence the - 1 on both sides.
        kit.getImage(20, 30, 20 + width - 1, 30 + height - 1, readBack);
        readBack.resize(image->size());
        EXPECT_EQ(readBack, *image) << width << " x " << height;
    }
}

TEST_F(SpritesTest, BurstsAreStarsOfTheirSizesMostlyInThreeAndTwo) {
    const Sprites& s = program.sprites;
    struct Case {
        const ImageStore* image;
        int width, height;
    };
    for (Case c :
         {Case{&s.burstSmall, 17, 17}, Case{&s.burstMedium, 25, 21}, Case{&s.burstLarge, 28, 24}}) {
        // The sizes are asserted, not just expected, so that pixels are not counted over an image
        // of the wrong shape.
        ASSERT_EQ((*c.image)[0], 2 * c.width);
        ASSERT_EQ((*c.image)[1], c.height);
        std::array<int, 4> count{};
        for (const std::string& row : rowsOf(*c.image)) {
            for (char ch : row) {
                // Blank pixels were written as '.', so they are mapped back to colour 0; 2 bits a
                // pixel keep the index within 0..3.
                ++count[static_cast<size_t>(ch == '.' ? 0 : ch - '0')];
            }
        }
        EXPECT_GT(count[3], count[2]);
        EXPECT_GT(count[2], count[1]);
        EXPECT_GT(count[1], 0);
        EXPECT_GT(count[0], count[3]); // a star, not a blob
    }
}

TEST_F(SpritesTest, PuttingAClimberTwiceWithXorErasesIt) {
    // The play area gives Xor a drawn picture to work on, so restoring it says more than clearing
    // a blank screen would.
    showPicture(program, PictureCode::climberPlayArea);
    const auto before = kit.state().screen;
    kit.putImage(60, 130, program.sprites.climberSprite, PutMode::Xor);
    // Without this check the test would also pass if putImage drew nothing at all.
    EXPECT_NE(kit.state().screen, before);
    kit.putImage(60, 130, program.sprites.climberSprite, PutMode::Xor);
    EXPECT_EQ(kit.state().screen, before);
}

} // namespace
} // namespace zarnix::testing
