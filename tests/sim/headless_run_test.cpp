// SPDX-License-Identifier: GPL-3.0-or-later
// Small kit programs run on the headless platform: scripted keys at their
// times, text triggers, the event log, screen files, exit and --until.
#include "platform/headless/headless_backend.h"
#include "platform/key_names.h"
#include "platform/kit_internals.h"
#include "platform/pcx.h"
#include "platform/png_writer.h"
#include "platform/screen_image.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace zarnix::sim {

using test_support::readWholeFile;
using test_support::TemporaryFolder;
using test_support::writeWholeFile;
namespace {

// A key with the hundredth at which the program read it, which can be later than the moment the
// script put it in.
struct Taken {
    std::int64_t hundredths;
    std::string key;
    bool operator==(const Taken&) const = default;
};

// Lets GoogleTest print readable values when a comparison fails, with the key by its token and not
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const Taken& t) {
    return out << t.hundredths << ":" << keyToken(t.key);
}

// The zero byte is built by count, because a "\0" literal would convert to an empty string.
std::string ext(int scanCode) {
    return std::string(1, '\0') + static_cast<char>(scanCode);
}

// A newline at the end of the text adds no empty last line, so the size is the number of log
// lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Polls once a hundredth until `end`, noting every key taken; prints
// READY on the text screen at the given times.
std::vector<Taken> pollUntil(Kit& kit, std::int64_t end, const std::vector<std::int64_t>& readyAt) {
    std::vector<Taken> taken;
    kit.setGraphicsMode(0);
    while (kit.nowMicros() < end * 10'000) {
        // Taken before the poll, so a key is noted under the hundredth in which its pass began.
        const std::int64_t now = kit.nowMicros() / 10'000;
        // At most one key is taken in a pass; keys waiting together therefore come out one
        // hundredth apart.
        if (std::string key = kit.readKey(); !key.empty()) {
            taken.push_back({now, key});
        }
        // The exact match works because each pass advances the clock by one hundredth and so meets
        // every listed time. Printing comes after the poll, so a key triggered by this text is
        // read in the next pass at the earliest.
        if (std::find(readyAt.begin(), readyAt.end(), now) != readyAt.end()) {
            kit.textLocate(1, 1);
            kit.textPrint("READY NOW");
        }
        kit.delay(1);
    }
    return taken;
}

TEST(HeadlessRun, ScriptKeysGoInAtTheirTimes) {
    SimOptions options;
    // Keys follow each other 2 hundredths apart unless a time is given: a at 10, b at 12, c at 12
    // + 3 = 15, d at 17. The READY of 100 plus 5 gives x at 105, and y then waits for the READY of
    // 200. ALT-D with +0 goes in together with ENTER at 300, but is read one pass later, at 301.
    options.script = parseKeyScript("# keys 2 hundredths apart\n"
                                    "10 a b\n"
                                    "+3 \"cd\"\n"
                                    "@\"READY\" +5 x\n" // armed at 17: the READY of 5 is too early
                                    "@\"READY\" y\n"
                                    "50 z\n" // its time has passed: right after y
                                    "300 ENTER\n"
                                    "+0 ALT-D F1\n");
    std::vector<Taken> taken;
    const int status = runHeadless(options, [&taken](Kit& kit) {
        taken = pollUntil(kit, 400, {5, 100, 200});
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(taken,
              (std::vector<Taken>{{10, "a"},
                                  {12, "b"},
                                  {15, "c"},
                                  {17, "d"},
                                  {105, "x"},
                                  {201, "y"}, // went in at 200, after that pass's poll
                                  {202, "z"},
                                  {300, "\r"},
                                  {301, ext(32)},
                                  {302, ext(59)}}));
}

TEST(HeadlessRun, KeysBeyondFifteenWaitingAreDropped) {
    SimOptions options;
    // Twenty letters 2 hundredths apart end at 38, well before the delay of 100 is over.
    options.script = parseKeyScript("0 \"abcdefghijklmnopqrst\"\n");
    std::string typed;
    runHeadless(options, [&typed](Kit& kit) {
        kit.delay(100); // all twenty went in while nobody read
        // An empty string from readKey means that no key is waiting, which ends the loop.
        for (std::string k; !(k = kit.readKey()).empty();) {
            typed += k;
        }
        return 0;
    });
    // The first fifteen survive, a to o; a full buffer refuses new keys and does not push out old
    // ones.
    EXPECT_EQ(typed, "abcdefghijklmno");
}

TEST(HeadlessRun, LogOfAShortProgram) {
    TemporaryFolder folder;
    SimOptions options;
    options.logPath = folder.file("run.log");
    // TAB goes in at 3, during the delay, but the log shows it at 5, when the program reads it.
    options.script = parseKeyScript("3 TAB\n");
    const std::string saved = folder.file("ZARNIX.SCO");
    const int status = runHeadless(options, [&saved](Kit& kit) {
        kit.setGraphicsMode(1);
        kit.delay(5);
        kit.logEffect(1007);
        EXPECT_EQ(kit.readKey(), "\t");
        // Row 2, column 3 in cells of 8 pixels is x = (3 - 1) * 8 = 16 and y = (2 - 1) * 8 = 8, as
        // the text line shows.
        kit.printText(2, 3, "A\\B");
        // MB plays in the background, so the call does not wait for the tune. At 120 quarter notes
        // a minute each lasts 50 hundredths: C starts at 5 and D at 55.
        kit.playMusic("MBT120L4CD");
        kit.delay(100);
        const std::uint8_t bytes[] = {1, 2, 3};
        kit.replaceFile(saved, bytes);
        kit.setGraphicsMode(0);
        return 3;
    });
    EXPECT_EQ(status, 3);
    const auto lines = linesOf(readWholeFile(options.logPath));
    // An assertion and not an expectation, since the lines below index up to 8.
    ASSERT_EQ(lines.size(), 9u) << readWholeFile(options.logPath);
    EXPECT_EQ(lines[0], "0\tmode\tgraphics");
    EXPECT_EQ(lines[1], "5\teffect\t1007");
    EXPECT_EQ(lines[2], "5\tkey\tTAB");
    EXPECT_EQ(lines[3], "5\ttext\t16\t8\t3\t0\tA\\\\B");
    EXPECT_TRUE(lines[4].starts_with("5\tnote\t262\t")) << lines[4];
    EXPECT_TRUE(lines[5].starts_with("55\tnote\t294\t")) << lines[5];
    EXPECT_EQ(lines[6], "105\tfile\t" + saved);
    EXPECT_EQ(lines[7], "105\tmode\ttext");
    EXPECT_EQ(lines[8], "105\texit\t3");
}

TEST(HeadlessRun, ProgramExitGivesItsStatus) {
    TemporaryFolder folder;
    SimOptions options;
    options.logPath = folder.file("run.log");
    // The return type is spelled out because a body that only throws would be deduced as void.
    const int status = runHeadless(options, [](Kit& kit) -> int {
        kit.delay(42);
        throw ProgramExit{1};
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(readWholeFile(options.logPath), "42\texit\t1\n");
}

TEST(HeadlessRun, UntilStopsAProgramThatNeverEnds) {
    TemporaryFolder folder;
    SimOptions options;
    options.logPath = folder.file("run.log");
    options.untilHundredths = 250;
    options.script = parseKeyScript("100 q\n");
    int passes = 0;
    const int status = runHeadless(options, [&passes](Kit& kit) -> int {
        for (;;) {
            // Each poll must move the simulated clock on even when no key waits; otherwise this
            // loop would never reach `untilHundredths`.
            kit.readKey(); // a poll loop with no wait of its own
            ++passes;
        }
    });
    // A run cut off by the limit returns 0 and logs "stop" in place of an exit line.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readWholeFile(options.logPath), "100\tkey\tq\n250\tstop\n");
    // 2.5 seconds at 70 polls a second make 175; the upper bound allows for one more pass begun at
    // the very end.
    EXPECT_GE(passes, 175); // 70 a second
    EXPECT_LE(passes, 176);
}

TEST(HeadlessRun, NotesAfterTheEndNeverSound) {
    TemporaryFolder folder;
    SimOptions options;
    options.logPath = folder.file("run.log");
    runHeadless(options, [](Kit& kit) {
        // C, D and E are due at 0, 50 and 100. The program ends at 60, so E must leave no line.
        kit.playMusic("MBT120L4CDE"); // 1.5 s of tune, queued
        kit.delay(60);
        return 0;
    });
    const auto lines = linesOf(readWholeFile(options.logPath));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("0\tnote\t262\t"));
    EXPECT_TRUE(lines[1].starts_with("50\tnote\t294\t"));
    EXPECT_EQ(lines[2], "60\texit\t0");
}

// A picture with one colour in each quarter, to find in the screen files.
void drawQuarters(Kit& kit) {
    kit.setGraphicsMode(1);
    // Pixel values 0 to 3 pick from these four colours, in this order.
    kit.state().palette = {1, 4, 2, 14};
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            // The right half adds 1 and the lower half adds 2, so the quarters hold 0 and 1 above,
            // 2 and 3 below.
            kit.state().screen[static_cast<size_t>(y) * screenWidth + x] =
                static_cast<std::uint8_t>((x < 160 ? 0 : 1) + (y < 100 ? 0 : 2));
        }
    }
    // The pixels were written straight into the state, past the kit's drawing calls, so the change
    // has to be passed on by hand.
    KitInternals::drawChanged(kit);
}

// Has ImageMagick's `stream` decode the PNG into bare bytes, three to a pixel, row after row with
// no header, which the tests can index directly.
std::string rgbOfPng(const std::string& png, const TemporaryFolder& folder) {
    const std::string raw = folder.file("decoded.rgb");
    const std::string command = "stream -map rgb -storage-type char '" + png + "' '" + raw + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readWholeFile(raw);
}

bool haveImageMagick() {
    // A zero status means the tool was found and ran; its output is thrown away.
    return std::system("identify -version >/dev/null 2>&1") == 0;
}

TEST(HeadlessRun, ScreenFilesAtTheirTimesAndAtTheEnd) {
    TemporaryFolder folder;
    SimOptions options;
    // A shot without a time is taken when the program ends. The one at 99,999 lies beyond the end,
    // at 200, and must not be written.
    options.shots = {{0, folder.file("start.txt")},
                     {150, folder.file("graphics.pcx")},
                     {150, folder.file("graphics.png")},
                     {std::nullopt, folder.file("end.txt")},
                     {std::nullopt, folder.file("end.png")},
                     {99'999, folder.file("never.png")}};
    runHeadless(options, [](Kit& kit) {
        // The quarters appear at 100 and stay until 200, so the two shots at 150 fall in the
        // middle of the second delay.
        kit.delay(100);
        drawQuarters(kit);
        kit.delay(100);
        kit.setGraphicsMode(0);
        kit.textColour(14, 1);
        kit.textLocate(2, 3);
        kit.textPrint("HELLO");
        return 0;
    });
    // A blank text screen gives 25 bare newlines: trailing spaces are left out of each row.
    EXPECT_EQ(readWholeFile(folder.file("start.txt")), std::string(25, '\n'));
    EXPECT_FALSE(std::filesystem::exists(folder.file("never.png")));

    const std::string end = readWholeFile(folder.file("end.txt"));
    // One newline for the empty row 1, two spaces up to column 3, then 24 newlines closing rows 2
    // to 25.
    EXPECT_EQ(end, "\n  HELLO" + std::string(24, '\n'));

    const std::string pcx = readWholeFile(folder.file("graphics.pcx"));
    Picture picture;
    ASSERT_EQ(decodePcx(std::span(reinterpret_cast<const std::uint8_t*>(pcx.data()), pcx.size()),
                        picture),
              kitOk);
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    // The PCX file keeps the pixel values 0 to 3 themselves; colours are checked only in the PNG
    // below.
    EXPECT_EQ(picture.at(0, 0), 0);
    EXPECT_EQ(picture.at(319, 0), 1);
    EXPECT_EQ(picture.at(0, 199), 2);
    EXPECT_EQ(picture.at(319, 199), 3);

    // Only the PNG checks need the tool; the text and PCX checks above have already run by now.
    if (!haveImageMagick()) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    for (const char* name : {"graphics.png", "end.png"}) {
        const std::string command =
            "identify '" + folder.file(name) + "' > '" + folder.file("id") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_NE(readWholeFile(folder.file("id")).find("PNG 640x480"), std::string::npos);
    }
    const std::string rgb = rgbOfPng(folder.file("graphics.png"), folder);
    ASSERT_EQ(rgb.size(), 640u * 480 * 3);
    auto pixel = [&rgb](int x, int y) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(rgb.data()) + (y * 640 + x) * 3;
        return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
    };
    // The 320 x 200 screen is stretched to 640 x 480, so the borders at x = 160 and y = 100 move
    // to 320 and 240. The pixels on either side of them show that the scaling does not blur or
    // shift the edges.
    EXPECT_EQ(pixel(0, 0), 0x0000AAu);
    EXPECT_EQ(pixel(319, 239), 0x0000AAu);
    EXPECT_EQ(pixel(320, 239), 0xAA0000u);
    EXPECT_EQ(pixel(319, 240), 0x00AA00u);
    EXPECT_EQ(pixel(639, 479), 0xFFFF55u);
}

// Our PNG encoder against ImageMagick's decoder, on a picture with runs,
// repeats and noise.
TEST(PngWriter, DecodesToTheSamePixels) {
    if (!haveImageMagick()) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    TemporaryFolder folder;
    RgbImage image;
    image.width = 333;
    image.height = 101;
    std::uint32_t seed = 12345;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Unsigned overflow wraps, and the seed is fixed, so the noise is the same in every
            // run.
            seed = seed * 1103515245 + 12345;
            // Rows 0 to 29 are one colour, rows 30 to 59 stripes seven pixels wide, and the rest
            // noise that hardly compresses.
            const std::uint32_t rgb = y < 30   ? 0x123456u
                                      : y < 60 ? (x / 7 % 2 ? 0xFFFFFFu : 0xAA00AAu)
                                               : (seed >> 8) & 0xFFFFFF;
            image.pixels.push_back(rgb);
        }
    }
    const auto png = encodePng(image);
    writeWholeFile(folder.file("noise.png"),
                   std::string(reinterpret_cast<const char*>(png.data()), png.size()));
    const std::string rgb = rgbOfPng(folder.file("noise.png"), folder);
    // Checked first so that the loop below cannot read past the decoded bytes.
    ASSERT_EQ(rgb.size(), image.pixels.size() * 3);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(rgb.data()) + i * 3;
        ASSERT_EQ(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]), image.pixels[i]) << i;
    }
}

TEST(PngWriter, ChecksumsOfKnownData) {
    // The customary check string for CRC-32. For Adler-32 the low half is 1 plus the sum of the
    // bytes: 1 + 477 = 478, or 0x01DE.
    const std::string text = "123456789";
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_EQ(crc32(bytes), 0xCBF43926u);
    EXPECT_EQ(adler32(bytes), 0x091E01DEu);
}

} // namespace
} // namespace zarnix::sim
