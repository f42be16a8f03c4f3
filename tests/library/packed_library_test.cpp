// SPDX-License-Identifier: GPL-3.0-or-later
// The library the build packs, read back from build/assets/ZARNIX.LIB and
// from the program it is appended to.
#include "library_fixture.h"

#include "assets/generator/inventory.h"
#include "platform/gft.h"
#include "platform/pcx.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifdef ZARNIX_HAVE_ASSETS

namespace zarnix::testing_library {
namespace {

using assets::fontLayouts;
using assets::inventory;

// Checks the built library and program against the inventory and the font layout table. The
// PackedLibrary tests share one parsed copy of the library and compare its header, directory,
// pictures and fonts with those tables and with the loose asset files. The BuiltProgram tests read
// the finished program, first as bytes and then through Kit, and the last test asks ImageMagick
// for the picture sizes. All paths start at buildDir, so the build must have produced its assets
// and programs first.
const std::string buildDir = ZARNIX_BUILD_DIR;

class PackedLibrary : public ::testing::Test {
  protected:
    // Runs once, before the first test of the suite. The status is kept instead of asserted here,
    // so SetUp can fail each test by itself and stop its body from reading an unparsed library.
    static void SetUpTestSuite() {
        bytes_ = readBytes(buildDir + "/assets/ZARNIX.LIB");
        status_ = parseResourceLibrary(bytes_, 0, library_);
    }
    void SetUp() override { ASSERT_EQ(status_, kitOk) << "build/assets/ZARNIX.LIB"; }
    // Callers take begin() and end() from separate calls, which works only while both spans view
    // the same stored bytes.
    std::span<const std::uint8_t> data(std::size_t i) { return entryData(library_, i); }
    static Bytes bytes_;
    static int status_;
    static ResourceLibrary library_;
};
Bytes PackedLibrary::bytes_;
int PackedLibrary::status_ = 0;
ResourceLibrary PackedLibrary::library_;

TEST_F(PackedLibrary, HeaderTexts) {
    EXPECT_EQ(bytes_[0], 0x01);
    EXPECT_EQ(bytes_[1], 0xCA);
    EXPECT_EQ(library_.version, 100);
    EXPECT_EQ(library_.label, "Zarnix Math Games 3.6 Graphics Library");
    EXPECT_EQ(library_.notice, assets::packerNotice);
}

TEST_F(PackedLibrary, DirectoryOfTwentyNineEntriesBackToBack) {
    ASSERT_EQ(library_.entries.size(), 29u);
    // The first data follows the header and directory directly: 128 + 29 * 26 = 882. Adding each
    // size then proves there are no gaps, and the sum must land on the end of the file.
    std::uint32_t offset = 882;
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        const LibraryEntry& entry = library_.entries[i];
        EXPECT_EQ(entry.name, libraryPattern(inventory[i].name)) << i;
        EXPECT_EQ(bytes_[128 + 26 * i], 0) << "flag " << i;
        // The 12-character name fills bytes 1 to 12 of the 26-byte record, between the flag and
        // this zero.
        EXPECT_EQ(bytes_[128 + 26 * i + 13], 0) << i;
        EXPECT_EQ(entry.offset, offset) << entry.name;
        EXPECT_EQ(entry.dosDate, dosDate(1993, 9, 9)) << entry.name;
        EXPECT_EQ(entry.dosTime, dosTime(1, 0, 0)) << entry.name;
        offset += entry.size;
    }
    EXPECT_EQ(offset, bytes_.size());
    EXPECT_EQ(library_.entries[0].name, "FONT1   .GFT");
    EXPECT_EQ(library_.entries[3].name, "X000    .PCX");
    // Entry 3 is X000, so unbroken numbering would make entry 28 X025; the name X027 shows that
    // the numbers have gaps.
    EXPECT_EQ(library_.entries[28].name, "X027    .PCX");
}

TEST_F(PackedLibrary, EveryPictureHasItsInventorySize) {
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        if (inventory[i].font != 0) {
            continue;
        }
        Picture picture;
        ASSERT_EQ(decodePcx(data(i), picture), kitOk) << inventory[i].name;
        EXPECT_EQ(picture.width, inventory[i].width) << inventory[i].name;
        EXPECT_EQ(picture.height, inventory[i].height) << inventory[i].name;
        // Copying 128 bytes relies on the decode above having succeeded, since data shorter than a
        // header is refused there.
        Bytes header(data(i).begin(), data(i).begin() + 128);
        EXPECT_EQ(header[0], 10);
        EXPECT_EQ(header[1], 5);
        EXPECT_EQ(header[3], 2);
        EXPECT_EQ(header[65], 1);
        EXPECT_EQ((header[66] | header[67] << 8) % 2, 0) << inventory[i].name;
    }
}

TEST_F(PackedLibrary, EveryFontHasTheFontTablesLayout) {
    for (int n = 1; n <= 3; ++n) {
        std::size_t i = static_cast<std::size_t>(n - 1);
        // Font n is directory entry n - 1, but fontLayouts is indexed by n itself.
        const assets::FontLayout& layout = fontLayouts[static_cast<std::size_t>(n)];
        auto bytes = data(i);
        EXPECT_EQ(bytes.size(), layout.fileSize) << "font " << n;
        Bytes b(bytes.begin(), bytes.end());
        for (std::size_t w = 0; w < 11; ++w) {
            EXPECT_EQ(b[40 + 2 * w] | b[41 + 2 * w] << 8, libraryFontMetrics(n)[w]) << n;
        }
        EXPECT_EQ(get32(b, 72), 84u);
        Font font;
        ASSERT_EQ(decodeGft(bytes, font), kitOk) << "font " << n;
        EXPECT_EQ(font.firstChar, layout.firstChar);
        EXPECT_EQ(font.lastChar, layout.lastChar);
        EXPECT_EQ(font.height, layout.height);
        EXPECT_EQ(font.bytesPerRow, layout.bytesPerRow);
    }
}

// The code must lie between firstChar and lastChar. The last character works too, because
// columnStart has one more value than there are characters; a width of 0 means no glyph.
int width(const Font& font, int code) {
    std::size_t i = static_cast<std::size_t>(code - font.firstChar);
    return font.columnStart[i + 1] - font.columnStart[i];
}

TEST_F(PackedLibrary, FontWidthsAsTheFontTable) {
    Font fonts[3];
    for (int n = 0; n < 3; ++n) {
        ASSERT_EQ(decodeGft(data(static_cast<std::size_t>(n)), fonts[n]), kitOk);
    }
    // Indexing with 0 to 255 requires fonts 1 and 2 to cover that whole range. Font 2 keeps the
    // codes from 128 up, but with no width.
    for (int c = 0; c <= 255; ++c) {
        EXPECT_EQ(width(fonts[0], c), 8) << "font 1 code " << c;
        EXPECT_EQ(width(fonts[1], c), c < 128 ? 6 : 0) << "font 2 code " << c;
    }
    for (int c = 33; c <= 90; ++c) {
        bool glyph = c == '!' || c == '*' || c == '+' || c == '-' || (c >= '0' && c <= '9') ||
                     (c >= 'A' && c <= 'Z');
        int w = width(fonts[2], c);
        if (glyph) {
            EXPECT_TRUE(w >= 8 && w <= 31) << "font 3 code " << c << " width " << w;
        } else {
            EXPECT_EQ(w, 0) << "font 3 code " << c;
        }
    }
}

TEST_F(PackedLibrary, LooseFilesAreTheEntries) {
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        Bytes loose = readBytes(buildDir + "/assets/" + std::string(inventory[i].name));
        EXPECT_EQ(loose, Bytes(data(i).begin(), data(i).end())) << inventory[i].name;
    }
}

TEST(BuiltProgram, CarriesItsLibraryAfterItsElfImage) {
    Bytes bare = readBytes(buildDir + "/zarnix-bare");
    Bytes program = readBytes(buildDir + "/zarnix");
    Bytes library = readBytes(buildDir + "/assets/ZARNIX.LIB");
    // Without this, three empty reads would satisfy the final comparison.
    ASSERT_FALSE(bare.empty());
    EXPECT_EQ(executableImageEnd(bare), static_cast<long>(bare.size()));
    // Appended bytes must not move the image end, because that is where the library is looked for.
    EXPECT_EQ(executableImageEnd(program), static_cast<long>(bare.size()));
    EXPECT_EQ(program, joined(bare, library));
}

TEST(BuiltProgram, LoadsEverythingAsStartUpDoes) {
    ExecutableBackend backend(buildDir + "/zarnix");
    Kit kit(backend);
    ASSERT_EQ(kit.openLibrary(2, "ZARNIX.EXE"), kitOk);
    for (const assets::InventoryEntry& entry : inventory) {
        if (entry.font != 0) {
            EXPECT_EQ(kit.loadFont(entry.name, entry.font), kitOk) << entry.name;
        } else {
            EXPECT_EQ(kit.loadPicture(entry.name, entry.picture), kitOk) << entry.name;
        }
    }
    EXPECT_EQ(kit.closeLibrary(), kitOk);
    for (const assets::InventoryEntry& entry : inventory) {
        if (entry.font != 0) {
            EXPECT_TRUE(kit.state().fonts[static_cast<std::size_t>(entry.font)]);
            continue;
        }
        const Picture* p = kit.state().buffers[static_cast<std::size_t>(entry.picture)].get();
        ASSERT_TRUE(p) << entry.name;
        EXPECT_EQ(p->width, entry.width);
        EXPECT_EQ(p->height, entry.height);
    }
    // No inventory picture goes to slots 5 and 14, so they must stay empty after the full load.
    // X005 is likewise absent from the directory, as the last line confirms.
    EXPECT_FALSE(kit.state().buffers[5]);
    EXPECT_FALSE(kit.state().buffers[14]);
    EXPECT_EQ(kit.openLibrary(2, "ZARNIX.EXE"), kitOk);
    EXPECT_EQ(kit.loadPicture("X005.PCX", 5), kitErrorEntryNotFound);
}

TEST(PicturesInImageMagick, IdentifyReadsEveryPictureAtItsSize) {
    if (std::system("identify -version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    }
    TemporaryFolder folder;
    std::string out = folder.file("identify.txt");
    for (const assets::InventoryEntry& entry : inventory) {
        if (entry.font != 0) {
            continue;
        }
        std::string path = buildDir + "/assets/" + std::string(entry.name);
        // Errors go to the same file as the answer, so a warning also fails the exact text
        // comparison. The output is overwritten for each picture.
        std::string command = "identify -format '%w %h' '" + path + "' > '" + out + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << entry.name;
        Bytes said = readBytes(out);
        EXPECT_EQ(std::string(said.begin(), said.end()),
                  std::to_string(entry.width) + " " + std::to_string(entry.height))
            << entry.name;
    }
}

} // namespace
} // namespace zarnix::testing_library

#endif
