// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/library.h"

#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/kit.h"
#include "platform/upper_case.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

namespace zarnix {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Byte positions in the library header, shared by parseResourceLibrary and packResourceLibrary.
// The fields follow one another without gaps: identification 0 to 1, notice 2 to 51, version 52 to
// 53, label 54 to 93, entry count 94 to 95.
constexpr std::size_t noticeOffset = 2, noticeSize = 50;
constexpr std::size_t versionOffset = 52;
constexpr std::size_t labelOffset = 54, labelSize = 40;
constexpr std::size_t countOffset = 94;
constexpr std::uint16_t libraryVersion = 100;
// A stored name is the 8 characters of the stem, a dot and the 3 of the extension, each part
// filled up with blanks. libraryPattern builds the same 12 characters, which lets the two be
// compared position by position.
constexpr std::size_t storedNameSize = 12;
constexpr std::size_t namePartSize = 8, extensionSize = 3;

// ---- Where the executable image ends ----

long mzImageEnd(Bytes file) {
    // This check also covers the two reads below, which take the value out of the optional without
    // testing it.
    if (file.size() < 14) {
        return kitErrorNoExeHeader;
    }
    long pages = *bytes::u16(file, 4);
    long lastPageBytes = *bytes::u16(file, 2);
    // The page count includes the last page, which may be partly used, and 0 there means a full
    // one. 3 pages with 100 bytes in the last give 2 * 512 + 100 = 1124; 3 pages with 0 give 1536.
    long end = lastPageBytes == 0 ? pages * 512 : (pages - 1) * 512 + lastPageBytes;
    // 0 pages with a nonzero last page come out below zero, for example -412 for 100 bytes.
    // Returned as it is, that would be taken for a status code, so it is replaced by a real one.
    return end < 0 ? static_cast<long>(kitErrorNoLibrary) : end;
}

// Reads fields of an ELF file of either class; every read is checked, and
// a failed one makes the whole answer invalid.
class ElfReader {
  public:
    ElfReader(Bytes file, bool wide) : file_(file), wide_(wide) {}
    bool ok() const { return ok_; }
    bool wide() const { return wide_; }
    // A field that is 8 bytes wide in the 64-bit class and 4 in the 32-bit one, such as a file
    // offset or a size.
    std::uint64_t word(std::uint64_t offset) { return wide_ ? u64(offset) : u32(offset); }
    std::uint64_t u16(std::uint64_t offset) { return checked(bytes::u16(file_, clamp(offset))); }
    std::uint64_t u32(std::uint64_t offset) { return checked(bytes::u32(file_, clamp(offset))); }
    std::uint64_t u64(std::uint64_t offset) { return checked(bytes::u64(file_, clamp(offset))); }
    void fail() { ok_ = false; }

  private:
    // Where size_t is narrower than 64 bits, a plain cast could wrap a huge offset round to a
    // small one inside the file. The largest value stays out of range instead.
    static std::size_t clamp(std::uint64_t offset) {
        return static_cast<std::size_t>(
            std::min<std::uint64_t>(offset, std::numeric_limits<std::size_t>::max()));
    }
    template <typename T> std::uint64_t checked(std::optional<T> value) {
        // A failed read gives 0 and clears ok_, which later good reads do not set again. Callers
        // can therefore do several reads in a row and test ok() once, before they rely on the
        // result.
        if (!value) {
            ok_ = false;
            return 0;
        }
        return *value;
    }
    Bytes file_;
    bool wide_;
    bool ok_ = true;
};

struct ElfTable {
    std::uint64_t offset = 0;
    std::uint64_t entrySize = 0;
    std::uint64_t count = 0;
};

// The end of [offset, offset + size), or the largest value on overflow.
std::uint64_t rangeEnd(std::uint64_t offset, std::uint64_t size) {
    // Comparing with the room left above offset avoids the overflow itself. The largest value then
    // fails the callers' comparison with the file size.
    std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    return size > most - offset ? most : offset + size;
}

std::uint64_t tableEnd(const ElfTable& table) {
    // Without entries the table takes no space, so whatever its offset field says is ignored.
    if (table.count == 0) {
        return 0;
    }
    std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // The division tells beforehand whether the product below would overflow; an entry size of 0
    // is kept away from it.
    if (table.entrySize != 0 && table.count > most / table.entrySize) {
        return most;
    }
    return rangeEnd(table.offset, table.entrySize * table.count);
}

// The section and program header tables, with the extended counts of files
// that have more entries than the header's 16-bit fields can hold.
void readElfTables(ElfReader& elf, ElfTable& sections, ElfTable& segments) {
    bool wide = elf.wide();
    // The two classes hold the same fields at different places, because offsets and addresses are
    // wider in the 64-bit one. In each pair the first number is for the 64-bit class.
    segments.offset = elf.word(wide ? 0x20 : 0x1C);
    sections.offset = elf.word(wide ? 0x28 : 0x20);
    segments.entrySize = elf.u16(wide ? 0x36 : 0x2A);
    segments.count = elf.u16(wide ? 0x38 : 0x2C);
    sections.entrySize = elf.u16(wide ? 0x3A : 0x2E);
    sections.count = elf.u16(wide ? 0x3C : 0x30);
    // A section count of 0 beside a table offset means that the real count stands in the size
    // field of section header 0. Without a section table there is no header 0 to ask, hence the
    // test of the offset. The segment count works alike, with 0xFFFF as its mark and the info
    // field of header 0 as its place.
    bool extendedSections = sections.count == 0 && sections.offset != 0;
    bool extendedSegments = segments.count == 0xFFFF && sections.offset != 0;
    if (extendedSections) {
        sections.count = elf.word(sections.offset + (wide ? 0x20 : 0x14));
    }
    if (extendedSegments) {
        segments.count = elf.u32(sections.offset + (wide ? 0x2C : 0x1C));
    }
}

// The type of sections such as .bss, which have a size in memory but no bytes in the file.
// Counting them could put the image end past the real one.
constexpr std::uint64_t sectionNoBits = 8;

std::uint64_t furthestSection(ElfReader& elf, const ElfTable& sections) {
    std::uint64_t end = 0;
    // Stopping at the first failed read keeps a damaged table from being walked to its end on
    // zeros.
    for (std::uint64_t i = 0; i < sections.count && elf.ok(); ++i) {
        std::uint64_t at = sections.offset + i * sections.entrySize;
        if (elf.u32(at + 4) == sectionNoBits) {
            continue;
        }
        std::uint64_t offset = elf.word(at + (elf.wide() ? 0x18 : 0x10));
        std::uint64_t size = elf.word(at + (elf.wide() ? 0x20 : 0x14));
        end = std::max(end, rangeEnd(offset, size));
    }
    return end;
}

std::uint64_t furthestSegment(ElfReader& elf, const ElfTable& segments) {
    std::uint64_t end = 0;
    for (std::uint64_t i = 0; i < segments.count && elf.ok(); ++i) {
        std::uint64_t at = segments.offset + i * segments.entrySize;
        std::uint64_t offset = elf.word(at + (elf.wide() ? 0x08 : 0x04));
        // This is the segment's size in the file, not its size in memory, which can be larger when
        // the loader adds zeroed space.
        std::uint64_t size = elf.word(at + (elf.wide() ? 0x20 : 0x10));
        end = std::max(end, rangeEnd(offset, size));
    }
    return end;
}

bool hasElfSignature(Bytes file) {
    return file.size() >= 4 && file[0] == 0x7F && file[1] == 'E' && file[2] == 'L' &&
           file[3] == 'F';
}

// A little-endian ELF file of either class with room for its header; the
// reader for it.
std::optional<ElfReader> littleEndianElf(Bytes file) {
    constexpr int classOffset = 4, dataOffset = 5;
    // 0x34 is the length of the 32-bit header. Fields of the longer 64-bit header that lie beyond
    // it are still covered by the reader's own checks.
    if (!hasElfSignature(file) || file.size() < 0x34 ||
        (file[classOffset] != 1 && file[classOffset] != 2) || file[dataOffset] != 1) {
        return std::nullopt;
    }
    return ElfReader(file, file[classOffset] == 2);
}

// The image ends at the furthest byte claimed by the header, the two tables, a section or a
// segment. If the sections end at 8900 and a section table of 10 entries of 64 bytes starts at
// 9000, the end is 9640.
long elfImageEnd(Bytes file) {
    std::optional<ElfReader> reader = littleEndianElf(file);
    if (!reader) {
        return kitErrorNoExeHeader;
    }
    ElfReader& elf = *reader;
    std::uint64_t headerSize = elf.u16(elf.wide() ? 0x34 : 0x28);
    ElfTable sections, segments;
    readElfTables(elf, sections, segments);
    std::uint64_t smallestSection = elf.wide() ? 0x40 : 0x28;
    std::uint64_t smallestSegment = elf.wide() ? 0x38 : 0x20;
    // Entries smaller than a real header would overlap when read. An entry size of 0 would also
    // let a huge count pass the table check below, since such a table seems to take no space.
    if ((sections.count != 0 && sections.entrySize < smallestSection) ||
        (segments.count != 0 && segments.entrySize < smallestSegment)) {
        return kitErrorNoExeHeader;
    }
    std::uint64_t end = std::max({headerSize, tableEnd(sections), tableEnd(segments)});
    // The tables must lie inside the file before they are walked; this also limits the loops in
    // furthestSection and furthestSegment to as many entries as the file can hold.
    if (end > file.size() || !elf.ok()) {
        return kitErrorNoLibrary;
    }
    end = std::max({end, furthestSection(elf, sections), furthestSegment(elf, segments)});
    if (end > file.size() || !elf.ok()) {
        return kitErrorNoLibrary;
    }
    return static_cast<long>(end);
}

// ---- The library's own section ----

bool nameAt(Bytes file, std::uint64_t offset, std::string_view name) {
    // The name needs one byte more than its length, for the zero that ends it, so exactly
    // name.size() bytes left is already too few.
    if (offset > file.size() || file.size() - offset <= name.size()) {
        return false;
    }
    auto at = file.begin() + static_cast<long>(offset);
    // Without the test for the closing zero, a longer section name that merely begins with this
    // one would match too.
    return std::equal(name.begin(), name.end(), at) && at[static_cast<long>(name.size())] == 0;
}

// ---- Names ----

// A part of a pattern: the request's characters up to a star, then '?'
// (any character) to the end of the part, then blanks.
std::string patternPart(std::string_view request, std::size_t size) {
    std::string part;
    for (char c : request) {
        if (part.size() == size) {
            break;
        }
        if (c == '*') {
            part.append(size - part.size(), '?');
            break;
        }
        part.push_back(c);
    }
    part.append(size - part.size(), ' ');
    return part;
}

std::string trimmedText(Bytes field) {
    std::string text(field.begin(), field.end());
    // Text that fills its field has no closing zero; find then returns the end and the whole field
    // is kept.
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
    return text;
}

// ---- The directory ----

int readDirectory(Bytes file, std::size_t start, ResourceLibrary& library) {
    // The caller must have checked that the whole header lies in the file, since the count is read
    // without a test.
    std::size_t count = *bytes::u16(file, start + countOffset);
    std::size_t directory = start + libraryHeaderSize;
    // One check for the whole directory covers the unchecked reads in the loop. Where the entries'
    // data lies is not checked here; entryInBounds does that when an entry is used.
    if (!bytes::has(file, directory, count * libraryEntrySize)) {
        return kitErrorBadData;
    }
    library.entries.clear();
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = directory + i * libraryEntrySize;
        LibraryEntry entry;
        // The name is kept with its blanks, since the patterns it is compared with are padded in
        // the same way.
        entry.name.assign(file.begin() + at + 1, file.begin() + at + 1 + storedNameSize);
        entry.offset = *bytes::u32(file, at + 14);
        entry.size = *bytes::u32(file, at + 18);
        entry.dosDate = *bytes::u16(file, at + 22);
        entry.dosTime = *bytes::u16(file, at + 24);
        library.entries.push_back(std::move(entry));
    }
    return kitOk;
}

} // namespace

// A result below zero is a kit status and not a position, so callers test the sign before using
// it.
long executableImageEnd(std::span<const std::uint8_t> file) {
    if (file.size() >= 2 && file[0] == 'M' && file[1] == 'Z') {
        return mzImageEnd(file);
    }
    if (hasElfSignature(file)) {
        return elfImageEnd(file);
    }
    return kitErrorNoExeHeader;
}

int parseResourceLibrary(std::vector<std::uint8_t> file, std::size_t start,
                         ResourceLibrary& library) {
    Bytes data(file);
    if (!bytes::has(data, start, libraryHeaderSize) ||
        *bytes::u16(data, start) != libraryIdentification) {
        return kitErrorNoLibrary;
    }
    // Everything is gathered in a separate object and handed over at the end, so a failure leaves
    // the caller's library as it was.
    ResourceLibrary opened;
    int status = readDirectory(data, start, opened);
    if (status < 0) {
        return status;
    }
    opened.start = start;
    opened.version = *bytes::u16(data, start + versionOffset);
    opened.notice = trimmedText(data.subspan(start + noticeOffset, noticeSize));
    opened.label = trimmedText(data.subspan(start + labelOffset, labelSize));
    // The file's bytes move into the library once the reads through data are done. entryData later
    // gives out views of this copy.
    opened.file = std::move(file);
    library = std::move(opened);
    return kitOk;
}

// Finds the first section of that name that has bytes in the file. A missing section, a damaged
// table and a file that is not little-endian ELF all give the same empty result.
std::optional<FileRange> elfSection(std::span<const std::uint8_t> file, std::string_view name) {
    std::optional<ElfReader> reader = littleEndianElf(file);
    if (!reader) {
        return std::nullopt;
    }
    constexpr std::uint16_t indexInSectionZero = 0xFFFF;
    ElfReader& elf = *reader;
    const bool wide = elf.wide();
    ElfTable sections, segments;
    readElfTables(elf, sections, segments);
    if (sections.count == 0 || sections.entrySize < (wide ? 0x40u : 0x28u) ||
        tableEnd(sections) > file.size() || !elf.ok()) {
        return std::nullopt;
    }
    auto header = [&](std::uint64_t index) { return sections.offset + index * sections.entrySize; };
    std::uint64_t names = elf.u16(wide ? 0x3E : 0x32);
    // The header field has 16 bits; this mark says that the index of the name table stands in the
    // link field of section header 0 instead.
    if (names == indexInSectionZero) {
        names = elf.u32(header(0) + (wide ? 0x28 : 0x18));
    }
    if (names >= sections.count) {
        return std::nullopt;
    }
    const std::uint64_t namesOffset = elf.word(header(names) + (wide ? 0x18 : 0x10));
    // Section 0 is reserved and describes no real section, so the search starts at 1.
    for (std::uint64_t i = 1; i < sections.count && elf.ok(); ++i) {
        const std::uint64_t at = header(i);
        // A section header holds only an offset into the name table. rangeEnd adds it without
        // wrapping, so a wild offset ends up outside the file, where nameAt refuses it.
        if (elf.u32(at + 4) == sectionNoBits ||
            !nameAt(file, rangeEnd(namesOffset, elf.u32(at)), name)) {
            continue;
        }
        const std::uint64_t offset = elf.word(at + (wide ? 0x18 : 0x10));
        const std::uint64_t size = elf.word(at + (wide ? 0x20 : 0x14));
        // A section of the right name that reaches past the file ends the search; no later one of
        // the same name is tried.
        if (!elf.ok() || rangeEnd(offset, size) > file.size()) {
            return std::nullopt;
        }
        return FileRange{static_cast<std::size_t>(offset), static_cast<std::size_t>(size)};
    }
    return std::nullopt;
}

// Bytes after the image come before a library section. With an image end of 40000 in a file of
// 52000 bytes, the place is offset 40000, size 12000. If neither is found the status is still
// kitOk, with a place of size 0 at the end of the file, so callers have to deal with an empty
// place.
int locateLibrary(std::span<const std::uint8_t> file, FileRange& place) {
    const long end = executableImageEnd(file);
    if (end < 0) {
        return static_cast<int>(end);
    }
    const auto start = static_cast<std::size_t>(end);
    if (start < file.size()) {
        place = {start, file.size() - start};
        return kitOk;
    }
    place = elfSection(file, librarySectionName).value_or(FileRange{file.size(), 0});
    return kitOk;
}

int openResourceLibrary(std::vector<std::uint8_t> file, ResourceLibrary& library) {
    FileRange place;
    int status = locateLibrary(file, place);
    if (status < 0) {
        return status;
    }
    if (place.offset + place.size < file.size()) {
        file.resize(place.offset + place.size); // a section: the library ends with it
    }
    // The bytes before the library stay in the vector, so its start is passed along and later
    // added to each entry's offset. An empty place fails the header check and gives
    // kitErrorNoLibrary.
    return parseResourceLibrary(std::move(file), place.offset, library);
}

namespace {

// The packer's library file on its own, as the web page carries it.
bool isBareLibrary(Bytes file) {
    // A file too short for the identification gives no value here and counts as not bare.
    const auto identification = bytes::u16(file, 0);
    return identification && *identification == libraryIdentification;
}

// An executable that ends with its own image and has no library section
// has lost its library, most often to `strip`, which drops whatever follows
// the image.
std::string missingLibraryProblem(const std::string& path) {
    return "the resource library appended to " + path + " is missing; was the file stripped?";
}
} // namespace

// The executable is mapped rather than read: its headers and tables tell
// where the library lies, and only the library's bytes are copied out.
int openResourceLibraryFile(const std::string& path, ResourceLibrary& library,
                            std::string* problem) {
    const MappedFile mapped = MappedFile::open(path);
    if (mapped.found() != FileRead::Found::File) {
        return kitErrorFileOpen;
    }
    const Bytes file = mapped.bytes();
    FileRange place{0, file.size()};
    if (!isBareLibrary(file)) {
        if (const int status = locateLibrary(file, place); status < 0) {
            return status;
        }
    }
    // Caught before parsing, which would return the same status but could not say what happened.
    // This is the one failure that fills in problem; the others return only a status.
    if (place.size == 0) {
        const std::string missing = missingLibraryProblem(path);
        std::fprintf(stderr, "zarnix: %s\n", missing.c_str());
        std::fflush(stderr);
        if (problem != nullptr) {
            *problem = missing;
        }
        return kitErrorNoLibrary;
    }
    // Directory offsets count from the library's first byte, so they hold unchanged in the copy,
    // whose start is 0. The copy also lets the mapping go when this function returns.
    const auto start = file.begin() + static_cast<long>(place.offset);
    return parseResourceLibrary(
        std::vector<std::uint8_t>(start, start + static_cast<long>(place.size)), 0, library);
}

std::string libraryPattern(std::string_view name) {
    std::string request = upperCase(name);
    std::size_t dot = request.find('.');
    // The views below point into request, which therefore has to live until the parts are built.
    std::string_view whole(request);
    std::string_view stem = whole.substr(0, dot);
    std::string_view extension = dot == std::string::npos ? "" : whole.substr(dot + 1);
    return patternPart(stem, namePartSize) + "." + patternPart(extension, extensionSize);
}

bool libraryNameMatches(std::string_view pattern, std::string_view storedName) {
    if (pattern.size() != storedName.size()) {
        return false;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only a '?' in the pattern stands for any character; one in the stored name is compared
        // like other characters.
        if (pattern[i] != '?' && pattern[i] != storedName[i]) {
            return false;
        }
    }
    return true;
}

int findLibraryEntry(const ResourceLibrary& library, std::string_view name) {
    std::string pattern = libraryPattern(name);
    // With wildcards or repeated names several entries may match; the first in directory order is
    // taken.
    for (std::size_t i = 0; i < library.entries.size(); ++i) {
        if (libraryNameMatches(pattern, library.entries[i].name)) {
            return static_cast<int>(i);
        }
    }
    return kitErrorEntryNotFound;
}

bool entryInBounds(const ResourceLibrary& library, std::size_t index) {
    if (index >= library.entries.size()) {
        return false;
    }
    const LibraryEntry& entry = library.entries[index];
    // The room above start is worked out first, because adding a large offset to it could wrap
    // round to a place inside the file.
    std::size_t maxStart = std::numeric_limits<std::size_t>::max() - library.start;
    return entry.offset <= maxStart &&
           bytes::has(library.file, library.start + entry.offset, entry.size);
}

std::span<const std::uint8_t> entryData(const ResourceLibrary& library, std::size_t index) {
    // An entry of size 0 gives an empty span too, so a caller that must tell it from a damaged one
    // asks entryInBounds first.
    if (!entryInBounds(library, index)) {
        return {};
    }
    const LibraryEntry& entry = library.entries[index];
    return std::span<const std::uint8_t>(library.file)
        .subspan(library.start + entry.offset, entry.size);
}

std::vector<std::uint8_t> packResourceLibrary(std::span<const PackedEntry> entries,
                                              std::string_view notice, std::string_view label) {
    // The directory's size follows from the number of entries, so its space is set aside zeroed
    // and the data can be appended behind it while the entries are filled in.
    std::size_t dataStart = libraryHeaderSize + entries.size() * libraryEntrySize;
    std::vector<std::uint8_t> out(dataStart, 0);
    bytes::put16(out, 0, libraryIdentification);
    bytes::putText(out, noticeOffset, noticeSize, notice);
    bytes::put16(out, versionOffset, libraryVersion);
    bytes::putText(out, labelOffset, labelSize, label);
    bytes::put16(out, countOffset, static_cast<std::uint32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PackedEntry& entry = entries[i];
        std::size_t at = libraryHeaderSize + i * libraryEntrySize;
        // Names are stored in the form lookups are turned into, upper case and padded; otherwise
        // findLibraryEntry would not find them.
        bytes::putText(out, at + 1, storedNameSize, libraryPattern(entry.name));
        // The present size of out is where this entry's data will begin, so it must be noted
        // before the data is appended. If the first entry starts at dataStart and has 100 bytes,
        // the second gets dataStart + 100.
        bytes::put32(out, at + 14, static_cast<std::uint32_t>(out.size()));
        bytes::put32(out, at + 18, static_cast<std::uint32_t>(entry.data.size()));
        bytes::put16(out, at + 22, entry.dosDate);
        bytes::put16(out, at + 24, entry.dosTime);
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
    return out;
}

} // namespace zarnix
