// SPDX-License-Identifier: GPL-3.0-or-later
#include "library_fixture.h"

#include "platform/pcx.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

namespace zarnix::testing_library {
namespace {

// Tests the PCX encoder and decoder on two-bit pictures, by round trips, by exact bytes and by
// damaged input. randomPicture supplies pixels from a seeded generator, so a failing size can be
// repeated, and its runLength sets how long a colour lasts. handMadeHeader supplies headers for
// data the encoder would not be asked to write, so the decoder is also tested on its own. The last
// test compares the colours with ImageMagick's reading when that is installed.
Picture randomPicture(int width, int height, unsigned seed, int runLength = 1) {
    std::mt19937 random(seed);
    Picture p{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
    std::uint8_t colour = 0;
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
        // The count runs on over row ends: at width 5 and runLength 3, pixels 3, 4 and 5 share a
        // colour, the last of them on the next row. runLength must not be 0.
        if (i % runLength == 0) {
            colour = static_cast<std::uint8_t>(random() % 4);
        }
        p.pixels[i] = colour;
    }
    return p;
}

std::uint16_t field(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(Pcx, RoundTripsEveryWidthAndHeight) {
    // The small widths cover each remainder of a division by 4, the pixels in a byte. Width 5
    // takes 2 bytes with room for 8 pixels, and the 3 spare ones must not come back.
    for (int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 30, 54, 131, 132, 320}) {
        for (int height : {1, 2, 9, 37}) {
            for (int runLength : {1, 3, 200}) {
                Picture original = randomPicture(width, height, width * 100 + height, runLength);
                Bytes bytes = encodePcx(original);
                Picture decoded;
                ASSERT_EQ(decodePcx(bytes, decoded), kitOk) << width << " x " << height;
                EXPECT_EQ(decoded.width, width);
                EXPECT_EQ(decoded.height, height);
                EXPECT_EQ(decoded.pixels, original.pixels) << width << " x " << height;
            }
        }
    }
}

TEST(Pcx, HeaderFields) {
    PcxOptions options;
    options.originX = 10;
    options.originY = 20;
    options.colours = {0x0000AA, 0x55FF55, 0xFF5555, 0xFFFF55};
    Bytes b = encodePcx(randomPicture(13, 7, 1), options);
    ASSERT_GE(b.size(), 128u);
    EXPECT_EQ(b[0], 10);
    EXPECT_EQ(b[1], 5);
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(b[3], 2);
    EXPECT_EQ(field(b, 4), 10);
    EXPECT_EQ(field(b, 6), 20);
    // The window's corners are inclusive, so xmax is 10 + 13 - 1 = 22 and ymax is 20 + 7 - 1 = 26.
    EXPECT_EQ(field(b, 8), 22);
    EXPECT_EQ(field(b, 10), 26);
    EXPECT_EQ(field(b, 12), 320);
    EXPECT_EQ(field(b, 14), 200);
    EXPECT_EQ(b[16], 0x00);
    EXPECT_EQ(b[17], 0x00);
    EXPECT_EQ(b[18], 0xAA);
    EXPECT_EQ(b[19], 0x55);          // colour 1 red
    EXPECT_EQ(b[16 + 15 * 3], 0xFF); // colour 15 completes the palette
    EXPECT_EQ(b[64], 0);
    EXPECT_EQ(b[65], 1);
    EXPECT_EQ(field(b, 66), 4); // 13 pixels: 4 bytes, already even
    EXPECT_EQ(field(b, 68), 1);

    Picture decoded;
    ASSERT_EQ(decodePcx(b, decoded), kitOk);
    EXPECT_EQ(decoded.width, 13);
}

// A row takes a quarter of its width in bytes, rounded up and then made even: 9 pixels need 3
// bytes and get 4, 17 need 5 and get 6.
TEST(Pcx, BytesPerLineAreEven) {
    struct Case {
        int width, rowBytes;
    };
    for (Case c : {Case{1, 2},
                   Case{4, 2},
                   Case{8, 2},
                   Case{9, 4},
                   Case{16, 4},
                   Case{17, 6},
                   Case{320, 80},
                   Case{54, 14}}) {
        Bytes b = encodePcx(randomPicture(c.width, 1, 2));
        EXPECT_EQ(field(b, 66), c.rowBytes) << c.width;
    }
}

TEST(Pcx, RunLengthRulesOfTheFormat) {
    // A plain row: runs of at most 63, and bytes of 0xC0 and above always as runs.
    Picture solid{320, 1, std::vector<std::uint8_t>(320, 3)}; // bytes 0xFF
    // A run is a count byte, 0xC0 plus the length, followed by the value. So the first 0xFF means
    // 63 repeats and the second is the pixel byte; 0xD1 is 0xC0 + 17.
    Bytes b = encodePcx(solid);
    Bytes data(b.begin() + 128, b.end());
    EXPECT_EQ(data, (Bytes{0xFF, 0xFF, 0xD1, 0xFF})); // 63 + 17 = 80 bytes
    Picture single{4, 1, {3, 0, 0, 0}};               // one byte 0xC0, padded with 0x00
    // A bare 0xC0 would read as a count byte, so even a single one is written as a run of length
    // 1.
    b = encodePcx(single);
    EXPECT_EQ(Bytes(b.begin() + 128, b.end()), (Bytes{0xC1, 0xC0, 0x00}));
    Picture low{4, 1, {0, 0, 0, 1}}; // one byte 0x01, then the pad 0x00
    b = encodePcx(low);
    EXPECT_EQ(Bytes(b.begin() + 128, b.end()), (Bytes{0x01, 0x00}));
}

// The window starts at 0,0, so its far corner is width - 1 and height - 1. The caller appends the
// run-length data.
Bytes handMadeHeader(int width, int height, int rowBytes) {
    Bytes b(128, 0);
    b[0] = 10, b[1] = 5, b[2] = 1, b[3] = 2, b[65] = 1;
    put16(b, 8, static_cast<std::uint32_t>(width - 1));
    put16(b, 10, static_cast<std::uint32_t>(height - 1));
    put16(b, 66, static_cast<std::uint32_t>(rowBytes));
    return b;
}

TEST(Pcx, DecodesRunsThatCrossScanLinesAndIgnoresPadding) {
    Bytes b = handMadeHeader(5, 2, 2);
    // 0xC4 repeats 0x55, four pixels of colour 1, to fill both 2-byte lines. A decoder that ended
    // runs at a line's end would lose the second line; of the 8 pixels in each line, 3 are
    // padding.
    b.insert(b.end(), {0xC4, 0x55}); // four bytes over both lines
    Picture p;
    ASSERT_EQ(decodePcx(b, p), kitOk);
    EXPECT_EQ(p.pixels, (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(Pcx, WindowOriginIsIgnored) {
    Bytes b = handMadeHeader(3, 1, 2);
    put16(b, 4, 100);
    put16(b, 8, 102);
    // 0x1B holds the pixels 0, 1, 2, 3; the fourth lies past the width 102 - 100 + 1 = 3 and is
    // dropped.
    b.insert(b.end(), {0x1B, 0x00});
    Picture p;
    ASSERT_EQ(decodePcx(b, p), kitOk);
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.pixels, (std::vector<std::uint8_t>{0, 1, 2}));
}

TEST(Pcx, TruncatedDataIsAnErrorAndLeavesThePicture) {
    Bytes whole = encodePcx(randomPicture(37, 11, 3));
    // A recognisable 1 x 1 picture: it must survive all the failed decodes, so the decoder may
    // write its result only on success.
    Picture p{1, 1, {2}};
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
        ASSERT_EQ(decodePcx(part, p), kitErrorBadData) << cut;
    }
    EXPECT_EQ(p.width, 1);
    EXPECT_EQ(p.pixels, (std::vector<std::uint8_t>{2}));
}

TEST(Pcx, HeadersThatDoNotAddUp) {
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    Bytes good = encodePcx(randomPicture(9, 3, 4));
    for (Case c : {Case{"manufacturer", 0, 11},
                   Case{"encoding", 2, 0},
                   Case{"bits", 3, 1},
                   Case{"planes", 65, 4},
                   Case{"row bytes too few", 66, 2},
                   Case{"xmax below xmin", 4, 50},
                   Case{"ymax below ymin", 6, 50}}) {
        Bytes bad = good;
        // One byte differs from a good file in each case. With 2 bytes a row there is room for 8
        // pixels, one short of the width 9.
        bad[c.at] = c.value;
        Picture p;
        EXPECT_EQ(decodePcx(bad, p), kitErrorBadData) << c.what;
    }
}

TEST(Pcx, AHugeWindowWithLittleDataFailsWithoutHugeMemory) {
    // The header is consistent, as 16384 bytes hold 65536 pixels, so only the data can fail: two
    // runs give 126 bytes, less than one row. Reserving over four billion pixels first would cost
    // huge memory.
    Bytes b = handMadeHeader(65535, 65535, 16384);
    b.insert(b.end(), {0xFF, 0x00, 0xFF, 0x00});
    Picture p;
    EXPECT_EQ(decodePcx(b, p), kitErrorBadData);
}

TEST(Pcx, EmptyPictureGivesNoBytes) {
    EXPECT_TRUE(encodePcx(Picture{}).empty());
    // 4 x 4 needs 16 pixels and has 2, so the encoder must compare the count before reading.
    EXPECT_TRUE(encodePcx(Picture{4, 4, {1, 2}}).empty());
}

TEST(Pcx, ImageMagickSeesTheSamePixelsInTheHeaderColours) {
    if (std::system("convert -version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    TemporaryFolder folder;
    Picture picture = randomPicture(13, 5, 7);
    PcxOptions options;
    options.colours = {0x0000AA, 0x55FF55, 0xFF5555, 0xFFFF55};
    std::string pcx = folder.write("odd.pcx", encodePcx(picture, options));
    std::string text = folder.file("odd.txt");
    std::string command = "convert '" + pcx + "' -depth 8 txt:- > '" + text + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Bytes listing = readBytes(text);
    std::istringstream lines(std::string(listing.begin(), listing.end()));
    std::string line;
    int seen = 0;
    while (std::getline(lines, line)) {
        int x = 0, y = 0;
        unsigned rgb = 0;
        std::size_t hash = line.find('#');
        // Skips the listing's heading, which starts with a hash, and lines without a position or
        // colour. %6x stops after six digits, so anything after red, green and blue is left out.
        if (line.empty() || line[0] == '#' || hash == std::string::npos ||
            std::sscanf(line.c_str(), "%d,%d:", &x, &y) != 2 ||
            std::sscanf(line.c_str() + hash + 1, "%6x", &rgb) != 1) {
            continue;
        }
        EXPECT_EQ(rgb, options.colours[picture.at(x, y)]) << x << "," << y;
        ++seen;
    }
    // If no line had parsed, the loop would have compared nothing and passed; the count demands
    // all 65 pixels.
    EXPECT_EQ(seen, 13 * 5);
}

} // namespace
} // namespace zarnix::testing_library
