// SPDX-License-Identifier: GPL-3.0-or-later
// The resource library appended to the program's executable: a 128-byte
// header, a directory of 26-byte entries and the entries' data back to back.
// Everything here treats the file as outside input: any fault comes back as
// a negative KitStatus, never as a read outside the bytes at hand.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarnix {

constexpr std::uint16_t libraryIdentification = 0xCA01;
constexpr std::size_t libraryHeaderSize = 128;
constexpr std::size_t libraryEntrySize = 26;

struct LibraryEntry {
    std::string name;         // the 12 characters as stored: "FONT1   .GFT"
    std::uint32_t offset = 0; // from the start of the library
    std::uint32_t size = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
};

// An opened library: the whole file it sits in, where the library starts in
// it, and the directory read from its header.
struct ResourceLibrary {
    std::vector<std::uint8_t> file;
    std::size_t start = 0;
    std::uint16_t version = 0;
    std::string notice; // header texts, for inspection
    std::string label;
    std::vector<LibraryEntry> entries;
};

// Where the appended data of an executable starts: from the MZ header (page
// count and last-page byte count) or from the ELF section and segment
// tables. Negative KitStatus when the bytes are neither.
long executableImageEnd(std::span<const std::uint8_t> file);

// Where a library lies in a file: from `offset`, `size` bytes.
struct FileRange {
    std::size_t offset = 0;
    std::size_t size = 0;
};

// The section of an ELF file that holds the library when it is linked into
// the program (the installed zarnix), so that strip keeps it.
constexpr std::string_view librarySectionName = ".zarnix.library";
// Where the library of an executable lies: the bytes after its image when
// there are any, else its ELF section librarySectionName, else nothing (an
// empty range at the end of the file). Negative KitStatus for a file that
// is no executable or whose tables do not fit it.
int locateLibrary(std::span<const std::uint8_t> file, FileRange& place);

// The bytes of the ELF section `name`, when the ELF file has one.
std::optional<FileRange> elfSection(std::span<const std::uint8_t> file, std::string_view name);

// Reads the library of `file` (the whole executable).
int openResourceLibrary(std::vector<std::uint8_t> file, ResourceLibrary& library);
// Reads the executable at `path` and the library appended to it, or the
// library file itself when `path` is one. An executable that has lost its
// library (most often to `strip`) is said on standard error, and in
// `problem` when given, since the error report itself cannot say so.
int openResourceLibraryFile(const std::string& path, ResourceLibrary& library,
                            std::string* problem = nullptr);
// Reads a library that starts at `start` within `file`.
int parseResourceLibrary(std::vector<std::uint8_t> file, std::size_t start,
                         ResourceLibrary& library);

// The 12-character lookup pattern of a name: upper case, name padded to 8,
// a dot, extension padded to 3 ("font1.gft" -> "FONT1   .GFT").
std::string libraryPattern(std::string_view name);
// Whether a stored name matches a pattern (a star matches the rest of the
// name or extension part).
bool libraryNameMatches(std::string_view pattern, std::string_view storedName);
// Index of the first entry that matches `name`, or kitErrorEntryNotFound.
int findLibraryEntry(const ResourceLibrary& library, std::string_view name);
// Whether the data of entry `index` lies within the file; entryData gives
// those bytes, or an empty span when they do not.
bool entryInBounds(const ResourceLibrary& library, std::size_t index);
std::span<const std::uint8_t> entryData(const ResourceLibrary& library, std::size_t index);

// The date and time words of the directory, in the disk format.
constexpr std::uint16_t dosDate(int year, int month, int day) {
    return static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day);
}
constexpr std::uint16_t dosTime(int hour, int minute, int second) {
    return static_cast<std::uint16_t>(hour << 11 | minute << 5 | second / 2);
}

// One packed entry for writing a library.
struct PackedEntry {
    std::string name; // "FONT1.GFT"; stored in the directory's padded form
    std::vector<std::uint8_t> data;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
};

// The bytes of a library holding `entries` in order.
std::vector<std::uint8_t> packResourceLibrary(std::span<const PackedEntry> entries,
                                              std::string_view notice, std::string_view label);

} // namespace zarnix
