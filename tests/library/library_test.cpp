// SPDX-License-Identifier: GPL-3.0-or-later
#include "library_fixture.h"

#include "platform/gft.h"
#include "platform/pcx.h"

#include <gtest/gtest.h>

namespace zarnix::testing_library {
namespace {

// Tests how a resource library is found, opened, searched and loaded. Small builders make a font
// and two pictures, sampleEntries lists them with a three-byte dummy, and sampleLibrary packs the
// list in memory. The placement, open and lookup tests pass those bytes straight to the library
// functions, alone or behind an MZ image; most KitLibrary tests write them to a temporary file and
// load through Kit. Expected indexes and names follow the order of sampleEntries, so a change
// there moves numbers in later tests.
Picture checkerPicture(int width, int height) {
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            p.pixels.push_back(static_cast<std::uint8_t>((x + 2 * y) % 4));
        }
    }
    return p;
}

// Each character's width is the difference of two neighbouring column starts, so 0, 3, 3, 9 gives
// A width 3, B no width and C width 6. The bitmap needs height * bytesPerRow = 4 bytes.
Font tinyFont() {
    Font f;
    f.firstChar = 'A';
    f.lastChar = 'C';
    f.height = 2;
    f.bytesPerRow = 2;
    f.columnStart = {0, 3, 3, 9};
    f.bitmap = {0xE0, 0x00, 0xA3, 0xF0};
    return f;
}

std::vector<PackedEntry> sampleEntries() {
    std::vector<PackedEntry> entries;
    entries.push_back(
        {"FONT1.GFT", encodeGft(tinyFont(), "FONT1", {}), dosTime(1, 0, 0), dosDate(1993, 9, 9)});
    entries.push_back({"X000.PCX", encodePcx(checkerPicture(5, 3)), 0, 0});
    entries.push_back({"X012.PCX", encodePcx(checkerPicture(7, 2)), 0, 0});
    entries.push_back({"X0.P", {1, 2, 3}, 0, 0});
    return entries;
}

Bytes sampleLibrary() {
    return packResourceLibrary(sampleEntries(), "packer", "label");
}

// The end is (pages - 1) * 512 + lastPageBytes: 529 pages with 436 bytes give 528 * 512 + 436 =
// 270772. A last page count of 0 means a full page, so 2 pages end at 1024.
TEST(LibraryPlacement, MzImageLengthFromPagesAndLastPageBytes) {
    struct Case {
        std::uint16_t pages, lastPageBytes;
        long expected;
    };
    for (Case c : {Case{1, 100, 100},
                   Case{2, 0, 1024},
                   Case{3, 1, 1025},
                   Case{529, 436, 270772},
                   Case{1, 0, 512}}) {
        Bytes file(c.expected + 10, 0);
        file[0] = 'M';
        file[1] = 'Z';
        put16(file, 2, c.lastPageBytes);
        put16(file, 4, c.pages);
        EXPECT_EQ(executableImageEnd(file), c.expected) << c.pages << " pages, " << c.lastPageBytes;
    }
}

TEST(LibraryPlacement, LastPageByteCountZeroPlacesLibraryAtWholePages) {
    // 1024 % 512 stores 0 as the last page count, and the two asserts hold that premise. Taking 0
    // for an empty page would look for the library at 512, inside the image.
    Bytes image = mzImage(1024);
    ASSERT_EQ(image[2], 0);
    ASSERT_EQ(image[3], 0);
    ResourceLibrary library;
    ASSERT_EQ(openResourceLibrary(joined(image, sampleLibrary()), library), kitOk);
    EXPECT_EQ(library.start, 1024u);
    EXPECT_EQ(library.entries.size(), 4u);
}

TEST(LibraryPlacement, FilesWithoutAnExecutableHeader) {
    for (Bytes file : {Bytes{},
                       Bytes{'M'},
                       Bytes{'Z', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                       Bytes{0x7F, 'E', 'L'},
                       Bytes(600, 0)}) {
        EXPECT_EQ(executableImageEnd(file), kitErrorNoExeHeader) << file.size() << " bytes";
    }
}

TEST(LibraryPlacement, MzHeaderWithoutPagesIsNoLibrary) {
    Bytes file = mzImage(512);
    put16(file, 4, 0);
    put16(file, 2, 100);
    EXPECT_LT(executableImageEnd(file), 0);
}

TEST(LibraryOpen, ReadsHeaderAndDirectory) {
    ResourceLibrary library;
    ASSERT_EQ(openResourceLibrary(joined(mzImage(700), sampleLibrary()), library), kitOk);
    EXPECT_EQ(library.start, 700u);
    EXPECT_EQ(library.version, 100);
    EXPECT_EQ(library.notice, "packer");
    EXPECT_EQ(library.label, "label");
    ASSERT_EQ(library.entries.size(), 4u);
    EXPECT_EQ(library.entries[0].name, "FONT1   .GFT");
    EXPECT_EQ(library.entries[3].name, "X0      .P  ");
    // Offsets count from the library's start, not the file's: 128 header bytes and four 26-byte
    // records make 232, although the library begins at 700.
    EXPECT_EQ(library.entries[0].offset, 128u + 4 * 26);
    EXPECT_EQ(library.entries[1].offset, library.entries[0].offset + library.entries[0].size);
    // A DOS date keeps the year since 1980 above bit 8, so 1993 is 13, then the month and the day.
    // The time keeps the hour from bit 11 up.
    EXPECT_EQ(library.entries[0].dosDate, (13 << 9) | (9 << 5) | 9);
    EXPECT_EQ(library.entries[0].dosTime, 1 << 11);
}

TEST(LibraryOpen, BadIdentificationOrNoLibraryIsNegative) {
    Bytes bad = sampleLibrary();
    bad[1] = 0xCB;
    ResourceLibrary library;
    EXPECT_EQ(openResourceLibrary(joined(mzImage(600), bad), library), kitErrorNoLibrary);
    EXPECT_EQ(openResourceLibrary(mzImage(600), library), kitErrorNoLibrary);
    Bytes shortTail = joined(mzImage(600), Bytes{0x01, 0xCA, 0, 0});
    EXPECT_EQ(openResourceLibrary(shortTail, library), kitErrorNoLibrary);
}

TEST(LibraryOpen, TruncatedDirectoryIsBadData) {
    Bytes library = sampleLibrary();
    // Cuts inside the fourth record, at 211 of the 232 bytes that header and directory need. The
    // identification is intact, so the answer is bad data and not a missing library.
    library.resize(128 + 3 * 26 + 5);
    ResourceLibrary opened;
    EXPECT_EQ(parseResourceLibrary(library, 0, opened), kitErrorBadData);
}

// A pattern has eight name characters, a dot and three extension characters, in upper case and
// padded with spaces; longer parts are cut. A star fills the rest of its part with question marks.
TEST(LibraryLookup, PatternsInTheDirectoryForm) {
    EXPECT_EQ(libraryPattern("font1.gft"), "FONT1   .GFT");
    EXPECT_EQ(libraryPattern("X012.PCX"), "X012    .PCX");
    EXPECT_EQ(libraryPattern("LONGERNAME.TEXT"), "LONGERNA.TEX");
    EXPECT_EQ(libraryPattern("README"), "README  .   ");
    EXPECT_EQ(libraryPattern("X0*.PCX"), "X0??????.PCX");
    EXPECT_EQ(libraryPattern("*.*"), "????????.???");
}

// The first match in directory order wins, so *.* gives 0. A question mark also matches a padding
// space, which lets X0*.P find X0.P, while X01.PCX fails because its padding space meets the 2 of
// X012.
TEST(LibraryLookup, FindsEntriesByNameCaseAndWildcard) {
    ResourceLibrary library;
    ASSERT_EQ(parseResourceLibrary(sampleLibrary(), 0, library), kitOk);
    struct Case {
        const char* request;
        int index;
    };
    for (Case c : {Case{"FONT1.GFT", 0},
                   Case{"font1.gft", 0},
                   Case{"x012.pcx", 2},
                   Case{"X000.PCX", 1},
                   Case{"X0*.PCX", 1},
                   Case{"X012.*", 2},
                   Case{"*.GFT", 0},
                   Case{"*.*", 0},
                   Case{"x0.p", 3},
                   Case{"X0*.P", 3},
                   Case{"X001.PCX", kitErrorEntryNotFound},
                   Case{"X01.PCX", kitErrorEntryNotFound},
                   Case{"X0.PC", kitErrorEntryNotFound},
                   Case{"", kitErrorEntryNotFound}}) {
        EXPECT_EQ(findLibraryEntry(library, c.request), c.index) << c.request;
    }
}

// Parsing accepts records that point outside the file, and entryInBounds judges them later. For
// X012, offset 0xFFFFFFF0 plus a size over 128 would wrap in 32 bits to a small, valid-looking
// end, so the check has to hold without overflow.
TEST(LibraryLookup, EntryDataOutsideTheFileIsRefused) {
    Bytes bytes = sampleLibrary();
    put32(bytes, 128 + 26 * 1 + 18, 100000);     // X000's size past the end
    put32(bytes, 128 + 26 * 2 + 14, 0xFFFFFFF0); // X012's offset near the top
    ResourceLibrary library;
    ASSERT_EQ(parseResourceLibrary(bytes, 0, library), kitOk);
    EXPECT_TRUE(entryInBounds(library, 0));
    EXPECT_FALSE(entryInBounds(library, 1));
    EXPECT_FALSE(entryInBounds(library, 2));
    EXPECT_FALSE(entryInBounds(library, 99));
    EXPECT_TRUE(entryData(library, 1).empty());
}

// ---- Through the kit ----

class KitLibrary : public ::testing::Test {
  protected:
    int open(const Bytes& file) {
        path_ = folder_.write("ZARNIX", file);
        backend_ = std::make_unique<ExecutableBackend>(path_);
        kit_ = std::make_unique<Kit>(*backend_);
        return kit_->openLibrary(2, "ZARNIX.EXE");
    }
    // Needs an earlier open(), which creates the kit; until then kit_ is null.
    Kit& kit() { return *kit_; }
    // Members are destroyed in reverse order, so the kit goes before the backend it was built on,
    // and the folder goes after both.
    TemporaryFolder folder_;
    std::string path_;
    std::unique_ptr<ExecutableBackend> backend_;
    std::unique_ptr<Kit> kit_;
};

TEST_F(KitLibrary, LoadsPicturesAndFontsIntoTheirSlots) {
    ASSERT_EQ(open(joined(mzImage(1024), sampleLibrary())), kitOk);
    EXPECT_EQ(kit().loadPicture("x012.pcx", 13), kitOk);
    EXPECT_EQ(kit().loadFont("FONT1.GFT", 2), kitOk);
    EXPECT_EQ(kit().closeLibrary(), kitOk);
    ASSERT_GE(kit().state().buffers.size(), 14u);
    ASSERT_TRUE(kit().state().buffers[13]);
    const Picture& p = *kit().state().buffers[13];
    EXPECT_EQ(p.width, 7);
    EXPECT_EQ(p.height, 2);
    EXPECT_EQ(p.pixels, checkerPicture(7, 2).pixels);
    ASSERT_TRUE(kit().state().fonts[2]);
    EXPECT_EQ(kit().state().fonts[2]->columnStart, tinyFont().columnStart);
    EXPECT_EQ(kit().state().fonts[2]->bitmap, tinyFont().bitmap);
    EXPECT_EQ(kit().freeFont(2), kitOk);
    EXPECT_FALSE(kit().state().fonts[2]);
    EXPECT_EQ(kit().freeFont(2), kitErrorBadFont);
}

TEST_F(KitLibrary, TheDosNameIsNotUsedToFindTheFile) {
    path_ = folder_.write("something-else", joined(mzImage(600), sampleLibrary()));
    ExecutableBackend backend(path_);
    Kit kit(backend);
    // A name that matches no file still opens, because the path comes from the backend. The first
    // argument does count: 1 is refused.
    EXPECT_EQ(kit.openLibrary(2, "NOSUCH.EXE"), kitOk);
    EXPECT_EQ(kit.openLibrary(1, "ZARNIX.EXE"), kitErrorBadArgument);
}

TEST_F(KitLibrary, TheLibraryFileOnItsOwnOpensAsWell) {
    ASSERT_EQ(open(sampleLibrary()), kitOk);
    EXPECT_EQ(kit().loadPicture("X012.PCX", 2), kitOk);
    EXPECT_EQ(kit().loadFont("FONT1.GFT", 1), kitOk);

    Bytes truncated = sampleLibrary();
    // Ten bytes of directory are too few, but the identification still marks the file as a
    // library, hence bad data. The single byte 0x01 below cannot be identified and counts as a
    // file without an executable header.
    truncated.resize(libraryHeaderSize + 10);
    EXPECT_EQ(open(truncated), kitErrorBadData);
    EXPECT_EQ(open(Bytes{0x01}), kitErrorNoExeHeader);
}

TEST_F(KitLibrary, FailuresAreNegativeStatuses) {
    ExecutableBackend missing(folder_.file("missing"));
    Kit kitWithoutFile(missing);
    EXPECT_EQ(kitWithoutFile.openLibrary(2, "ZARNIX.EXE"), kitErrorFileOpen);
    EXPECT_EQ(kitWithoutFile.loadPicture("X000.PCX", 0), kitErrorNoLibrary);

    EXPECT_EQ(open(Bytes{'H', 'e', 'l', 'l', 'o'}), kitErrorNoExeHeader);
    EXPECT_EQ(open(mzImage(512)), kitErrorNoLibrary);

    ASSERT_EQ(open(joined(mzImage(512), sampleLibrary())), kitOk);
    EXPECT_EQ(kit().loadPicture("X999.PCX", 0), kitErrorEntryNotFound);
    EXPECT_EQ(kit().loadPicture("FONT1.GFT", 0), kitErrorBadData);
    EXPECT_EQ(kit().loadFont("X000.PCX", 1), kitErrorBadData);
    EXPECT_EQ(kit().loadFont("X0.P", 1), kitErrorBadData);
    EXPECT_EQ(kit().loadPicture("X000.PCX", -1), kitErrorBadBuffer);
    EXPECT_EQ(kit().loadPicture("X000.PCX", 256), kitErrorBadBuffer);
    EXPECT_EQ(kit().loadPicture("X000.PCX", 255), kitOk);
    EXPECT_EQ(kit().loadFont("FONT1.GFT", 0), kitErrorBadFont);
    EXPECT_EQ(kit().loadFont("FONT1.GFT", 4), kitErrorBadFont);
    EXPECT_FALSE(kit().state().fonts[1]);
}

TEST_F(KitLibrary, TruncatedEntriesAreErrorsNotCrashes) {
    Bytes whole = joined(mzImage(512), sampleLibrary());
    // Data starts at 512 + 128 + 104 = 744. Cuts from there on leave the directory whole, so open
    // succeeds and a missing part shows up when its entry is loaded; entries that end before the
    // cut still load.
    std::size_t dataStart = 512 + 128 + 4 * 26;
    for (std::size_t cut = dataStart; cut < whole.size(); cut += 7) {
        Bytes file(whole.begin(), whole.begin() + static_cast<long>(cut));
        ASSERT_EQ(open(file), kitOk) << cut;
        for (const char* name : {"X000.PCX", "X012.PCX"}) {
            int status = kit().loadPicture(name, 1);
            EXPECT_TRUE(status == kitOk || status == kitErrorBadData) << name << " cut " << cut;
        }
        int status = kit().loadFont("FONT1.GFT", 1);
        EXPECT_TRUE(status == kitOk || status == kitErrorBadData) << "font cut " << cut;
    }
    Bytes file(whole.begin(), whole.begin() + static_cast<long>(dataStart) + 10);
    ASSERT_EQ(open(file), kitOk);
    EXPECT_EQ(kit().loadPicture("X012.PCX", 1), kitErrorBadData);
}

TEST_F(KitLibrary, AFailedLoadKeepsTheBufferAsItWas) {
    ASSERT_EQ(open(joined(mzImage(512), sampleLibrary())), kitOk);
    ASSERT_EQ(kit().loadPicture("X000.PCX", 3), kitOk);
    // The slot must still hold the X000 picture, 5 pixels wide, so a load may replace the old
    // picture only once decoding has succeeded.
    EXPECT_EQ(kit().loadPicture("FONT1.GFT", 3), kitErrorBadData);
    ASSERT_TRUE(kit().state().buffers[3]);
    EXPECT_EQ(kit().state().buffers[3]->width, 5);
}

} // namespace
} // namespace zarnix::testing_library
