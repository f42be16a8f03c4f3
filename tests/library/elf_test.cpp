// SPDX-License-Identifier: GPL-3.0-or-later
#include "library_fixture.h"

#include <gtest/gtest.h>

namespace zarnix::testing_library {
namespace {

// Serves for segments and sections alike; build reads type and name for sections only.
struct Range {
    std::uint64_t offset, size;
    std::uint32_t type = 1; // PROGBITS; 8 is NOBITS
    std::uint32_t name = 0; // offset in the section name table
};

// A little-endian ELF file of either class with the given segments, sections
// and section header table offset, padded with filler to `length`.
class ElfBuilder {
  public:
    // True builds the 64-bit class, false the 32-bit one. The class decides the field offsets, the
    // entry sizes and the width of the fields written by word.
    explicit ElfBuilder(bool wide) : wide_(wide) {}
    ElfBuilder& segment(std::uint64_t offset, std::uint64_t size) {
        segments_.push_back({offset, size});
        return *this;
    }
    ElfBuilder& section(std::uint64_t offset, std::uint64_t size, std::uint32_t type = 1) {
        sections_.push_back({offset, size, type});
        return *this;
    }
    // A section whose name starts at `name` in the name table.
    ElfBuilder& namedSection(std::uint64_t offset, std::uint64_t size, std::uint32_t name,
                             std::uint32_t type = 1) {
        sections_.push_back({offset, size, type, name});
        return *this;
    }
    // Which section holds the names (1 for the first one added).
    ElfBuilder& namesIn(std::uint32_t index) {
        names_ = index;
        return *this;
    }
    ElfBuilder& sectionTableAt(std::uint64_t offset) {
        sectionTable_ = offset;
        return *this;
    }
    std::size_t headerSize() const { return wide_ ? 64 : 52; }
    std::size_t segmentSize() const { return wide_ ? 56 : 32; }
    std::size_t sectionSize() const { return wide_ ? 64 : 40; }
    std::uint64_t sectionTableEnd() const {
        // The extra entry is the null section that ELF keeps at index 0. Three sections with the
        // table at 400 end at 400 + 4 * 64 = 656 in the 64-bit class and at 400 + 4 * 40 = 560 in
        // the 32-bit one.
        return sectionTable_ + sectionSize() * (sections_.size() + 1);
    }

    // The length must cover the file header and the segment table, as both are written without a
    // bounds check. Only the section table may lie outside.
    Bytes build(std::size_t length) const {
        // The filler is not zero, so a reader that strays outside the tables meets large odd
        // values and not harmless zeros.
        Bytes b(length, 0xEE);
        std::fill(b.begin(), b.begin() + static_cast<long>(headerSize()), 0);
        b[0] = 0x7F, b[1] = 'E', b[2] = 'L', b[3] = 'F';
        // The identification bytes: class 2 is 64-bit and 1 is 32-bit, then 1 for little-endian
        // and 1 for the format version.
        b[4] = wide_ ? 2 : 1;
        b[5] = 1;
        b[6] = 1;
        std::uint64_t segmentTable = headerSize();
        // The segment table directly follows the file header; without segments its offset is
        // written as 0.
        word(b, wide_ ? 0x20 : 0x1C, segments_.empty() ? 0 : segmentTable);
        word(b, wide_ ? 0x28 : 0x20, sectionTable_);
        put16(b, wide_ ? 0x34 : 0x28, static_cast<std::uint32_t>(headerSize()));
        put16(b, wide_ ? 0x36 : 0x2A, static_cast<std::uint32_t>(segmentSize()));
        put16(b, wide_ ? 0x38 : 0x2C, static_cast<std::uint32_t>(segments_.size()));
        put16(b, wide_ ? 0x3A : 0x2E, static_cast<std::uint32_t>(sectionSize()));
        // The count includes the null section, which is also why namesIn(1) means the first
        // section added.
        put16(b, wide_ ? 0x3C : 0x30, static_cast<std::uint32_t>(sections_.size() + 1));
        put16(b, wide_ ? 0x3E : 0x32, names_);
        for (std::size_t i = 0; i < segments_.size(); ++i) {
            std::size_t at = segmentTable + i * segmentSize();
            // Type 1 is a loadable segment. The size is written twice below, as size in the file
            // and as size in memory.
            put32(b, at, 1);
            word(b, at + (wide_ ? 0x08 : 0x04), segments_[i].offset);
            word(b, at + (wide_ ? 0x20 : 0x10), segments_[i].size);
            word(b, at + (wide_ ? 0x28 : 0x14), segments_[i].size);
        }
        if (sectionTableEnd() > length) {
            return b; // a table beyond the end of the file: only its header fields
        }
        // The null section's entry must be cleared, or the filler would give it a type, an offset
        // and a size.
        std::fill(b.begin() + static_cast<long>(sectionTable_),
                  b.begin() + static_cast<long>(sectionTable_ + sectionSize()),
                  0);
        for (std::size_t i = 0; i < sections_.size(); ++i) {
            // Index 0 belongs to the null section, so the first section added lands in entry 1.
            std::size_t at = sectionTable_ + (i + 1) * sectionSize();
            std::fill(b.begin() + static_cast<long>(at),
                      b.begin() + static_cast<long>(at + sectionSize()),
                      0);
            put32(b, at, sections_[i].name);
            put32(b, at + 4, sections_[i].type);
            word(b, at + (wide_ ? 0x18 : 0x10), sections_[i].offset);
            word(b, at + (wide_ ? 0x20 : 0x14), sections_[i].size);
        }
        return b;
    }

  private:
    // Offsets and sizes take eight bytes in the 64-bit class and four in the 32-bit one, where the
    // upper half of the value is dropped.
    void word(Bytes& b, std::size_t at, std::uint64_t v) const {
        if (wide_) {
            put64(b, at, v);
        } else {
            put32(b, at, static_cast<std::uint32_t>(v));
        }
    }
    bool wide_;
    std::vector<Range> segments_, sections_;
    std::uint64_t sectionTable_ = 0;
    std::uint32_t names_ = 0;
};

// The parameter is the builder's wide flag, so each TEST_P below runs once per ELF class.
class ElfPlacement : public ::testing::TestWithParam<bool> {};

TEST_P(ElfPlacement, EndOfTheSectionTableWhenItLiesLast) {
    ElfBuilder elf(GetParam());
    // The last section is NOBITS and would reach 13000, yet it must not move the end. The 50 bytes
    // built after the section table must not count either.
    elf.segment(0, 400).section(200, 100).section(300, 80).section(4000, 9000, 8);
    elf.sectionTableAt(400);
    std::uint64_t end = elf.sectionTableEnd();
    EXPECT_EQ(executableImageEnd(elf.build(end + 50)), static_cast<long>(end));
}

TEST_P(ElfPlacement, EndOfASectionOrSegmentThatLiesFurther) {
    ElfBuilder bySection(GetParam());
    // The section ends at 900 + 123 = 1023, beyond the table, which ends at 592 or 520 depending
    // on the class.
    bySection.segment(0, 300).section(200, 100).section(900, 123).sectionTableAt(400);
    EXPECT_EQ(executableImageEnd(bySection.build(2000)), 1023);

    ElfBuilder bySegment(GetParam());
    // Here the second segment reaches furthest, to 600 + 777 = 1377.
    bySegment.segment(0, 300).segment(600, 777).section(200, 100).sectionTableAt(400);
    EXPECT_EQ(executableImageEnd(bySegment.build(2000)), 1377);
}

TEST_P(ElfPlacement, NoBitsSectionsTakeNoRoomInTheFile) {
    ElfBuilder elf(GetParam());
    // Counted as file bytes, this section would end at 100300, far beyond the file. The expected
    // end is that of the table, 428 or 380.
    elf.segment(0, 300).section(300, 100000, 8).sectionTableAt(300);
    EXPECT_EQ(executableImageEnd(elf.build(elf.sectionTableEnd())),
              static_cast<long>(elf.sectionTableEnd()));
}

TEST_P(ElfPlacement, TheLibraryIsFoundAfterTheImage) {
    ElfBuilder elf(GetParam());
    elf.segment(0, 300).section(200, 100).sectionTableAt(304);
    Bytes image = elf.build(elf.sectionTableEnd());
    // The library is joined directly to the image, so its start must equal the image's size.
    Bytes library = packResourceLibrary(std::vector<PackedEntry>{{"A.B", {1, 2, 3}, 0, 0}}, "", "");
    ResourceLibrary opened;
    ASSERT_EQ(openResourceLibrary(joined(image, library), opened), kitOk);
    EXPECT_EQ(opened.start, image.size());
    ASSERT_EQ(opened.entries.size(), 1u);
    EXPECT_EQ(entryData(opened, 0).size(), 3u);
    // The image alone must give no library, which shows that the success above came from the
    // appended bytes.
    EXPECT_EQ(openResourceLibrary(image, opened), kitErrorNoLibrary);
}

// An image whose section .zarnix.library holds a library: the name table
// at 200, the library at 256, the section table after it.
struct SectionedImage {
    Bytes library = packResourceLibrary(
        std::vector<PackedEntry>{{"A.B", {1, 2, 3}, 0, 0}, {"C.D", {4, 5}, 0, 0}}, "", "");
    // The length is given because the text holds NUL bytes, and a plain C string would stop at the
    // first. Counting from 0, .text starts at 1, .zarnix.library at 7 and .zarnix.libraryx at 23;
    // the final NUL is byte 39.
    std::string names = std::string("\0.text\0.zarnix.library\0.zarnix.libraryx\0", 40);
    // The table starts eight bytes after the library, so the end of the library is not also the
    // start of the table.
    std::uint64_t table = 256 + library.size() + 8;

    Bytes build(bool wide, std::uint32_t libraryName, std::uint32_t type = 1) const {
        ElfBuilder elf(wide);
        // The sections get indices 1 to 3 in the order added: the name table (type 3, a string
        // table), .text and the library. namesIn(1) relies on that order.
        elf.segment(0, 256 + library.size())
            .namedSection(200, names.size(), 0, 3)
            .namedSection(100, 50, 1)
            .namedSection(256, library.size(), libraryName, type)
            .namesIn(1)
            .sectionTableAt(table);
        Bytes image = elf.build(elf.sectionTableEnd());
        // Names and library go in after build, which fills everything outside the tables with
        // filler. The 40 name bytes at 200 end before the library at 256.
        std::copy(names.begin(), names.end(), image.begin() + 200);
        std::copy(library.begin(), library.end(), image.begin() + 256);
        return image;
    }
};

TEST_P(ElfPlacement, TheLibraryIsFoundInItsOwnSection) {
    SectionedImage sectioned;
    Bytes image = sectioned.build(GetParam(), 7);
    // Nothing follows the image, so the library opened below can only come from the section.
    EXPECT_EQ(executableImageEnd(image), static_cast<long>(image.size()));
    auto section = elfSection(image, librarySectionName);
    ASSERT_TRUE(section);
    EXPECT_EQ(section->offset, 256u);
    EXPECT_EQ(section->size, sectioned.library.size());

    ResourceLibrary opened;
    ASSERT_EQ(openResourceLibrary(image, opened), kitOk);
    EXPECT_EQ(opened.start, 256u);
    ASSERT_EQ(opened.entries.size(), 2u);
    EXPECT_EQ(entryData(opened, 1).size(), 2u);
}

TEST_P(ElfPlacement, OnlyAProgBitsSectionOfTheExactNameHoldsTheLibrary) {
    SectionedImage sectioned;
    struct Case {
        std::uint32_t name, type;
        const char* what;
    };
    // Offset 23 catches a comparison that stops at the end of the wanted name, and 8 points one
    // byte into the right name. The third case has the right name but type 8, and in the last the
    // name lies outside the file.
    for (Case c : {Case{23, 1, "a longer name"},
                   Case{8, 1, "a name without its dot"},
                   Case{7, 8, "a section without bytes"},
                   Case{5000, 1, "a name beyond the file"}}) {
        Bytes image = sectioned.build(GetParam(), c.name, c.type);
        EXPECT_FALSE(elfSection(image, librarySectionName)) << c.what;
        ResourceLibrary opened;
        EXPECT_EQ(openResourceLibrary(image, opened), kitErrorNoLibrary) << c.what;
    }
}

TEST_P(ElfPlacement, AppendedBytesComeBeforeTheSection) {
    SectionedImage sectioned;
    Bytes appended = packResourceLibrary(std::vector<PackedEntry>{{"E.F", {9}, 0, 0}}, "", "");
    Bytes image = sectioned.build(GetParam(), 7);
    ResourceLibrary opened;
    ASSERT_EQ(openResourceLibrary(joined(image, appended), opened), kitOk);
    // With both present the appended library wins: one entry starting at the image's end, not the
    // two entries of the section.
    EXPECT_EQ(opened.start, image.size());
    ASSERT_EQ(opened.entries.size(), 1u);
}

TEST_P(ElfPlacement, EveryTruncationOfASectionedImageIsHandled) {
    Bytes whole = SectionedImage().build(GetParam(), 7);
    // The section table lies last, so each cut loses part of it, and even a library whose bytes
    // are still complete must not open. The full length is left out, as it does open.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
        ResourceLibrary opened;
        EXPECT_NE(openResourceLibrary(part, opened), kitOk) << cut;
    }
}

TEST_P(ElfPlacement, TablesOrSectionsBeyondTheFileAreNoLibraryNotACrash) {
    ElfBuilder tableOut(GetParam());
    // At 5000 the table lies outside the 600 bytes, so build writes only the header fields that
    // point to it.
    tableOut.segment(0, 100).section(100, 10).sectionTableAt(5000);
    EXPECT_EQ(executableImageEnd(tableOut.build(600)), kitErrorNoLibrary);

    ElfBuilder sectionOut(GetParam());
    // The section's end, 0xFFFFFFF0 + 0x100, does not fit in 32 bits. Wrapped round it would be
    // 0xF0, or 240, and would seem to lie inside the file.
    sectionOut.segment(0, 100).section(0xFFFFFFF0, 0x100).sectionTableAt(200);
    EXPECT_EQ(executableImageEnd(sectionOut.build(600)), kitErrorNoLibrary);
}

TEST_P(ElfPlacement, EveryTruncationOfAnImageIsHandled) {
    ElfBuilder elf(GetParam());
    elf.segment(0, 300).section(200, 100).sectionTableAt(400);
    Bytes whole = elf.build(elf.sectionTableEnd());
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
        // Errors are negative, and only the sign is checked, as a short cut may fail for another
        // reason than a long one.
        EXPECT_LT(executableImageEnd(part), 0) << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(BothClasses, ElfPlacement, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Elf64" : "Elf32"; });

TEST(ElfPlacement, BigEndianAndUnknownClassesAreNotExecutables) {
    Bytes elf = ElfBuilder(true).segment(0, 100).build(200);
    elf[5] = 2;
    EXPECT_EQ(executableImageEnd(elf), kitErrorNoExeHeader);
    elf[5] = 1;
    elf[4] = 3;
    EXPECT_EQ(executableImageEnd(elf), kitErrorNoExeHeader);
}

TEST(ElfPlacement, ARealLinkedProgramEndsWhereItsFileEnds) {
    Bytes self = readBytes("/proc/self/exe");
    // Where the running program cannot be read through /proc, the test is skipped and does not
    // fail.
    if (self.empty()) {
        GTEST_SKIP() << "no /proc/self/exe";
    }
    // This holds as long as the build appends nothing to the test program after linking.
    EXPECT_EQ(executableImageEnd(self), static_cast<long>(self.size()));
}

} // namespace
} // namespace zarnix::testing_library
