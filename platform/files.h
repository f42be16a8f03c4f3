// SPDX-License-Identifier: GPL-3.0-or-later
// Reading outside files without trusting them: never blocking on a pipe or
// a device, never reading more than asked, and telling a missing file from
// one that is there but cannot be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace zarnix {

struct FileRead {
    enum class Found { Missing, File, Unreadable };
    Found found = Found::Missing;
    std::vector<std::uint8_t> bytes; // at most the limit asked for
    std::string reason;              // why an unreadable file could not be read
};

inline constexpr const char* notRegularFile = "not a regular file";

// Reads at most `limit` bytes of the regular file at `path` (a native path).
// Anything else (a folder, a pipe, a device) is Unreadable, found without
// blocking.
FileRead readRegularFile(const std::string& path, std::size_t limit);

// The same for a file already open as `fd`, from where it stands.
void readOpenFile(int fd, std::size_t limit, FileRead& result);

// A regular file mapped read-only: only the pages looked at are read in,
// so a few headers of a large file cost a few pages, not the whole file.
class MappedFile {
  public:
    // found is File when the file could be mapped (an empty file maps to
    // no bytes); reason tells why an Unreadable one could not.
    static MappedFile open(const std::string& path);
    MappedFile() = default;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    FileRead::Found found() const { return found_; }
    const std::string& reason() const { return reason_; }
    std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

  private:
    void release();

    FileRead::Found found_ = FileRead::Found::Missing;
    std::string reason_;
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// A disk that holds only so many more bytes, for tests of a full disk:
// writes beyond it come up short and then fail with "no space left".
struct DiskSpace {
    std::optional<std::size_t> bytesLeft; // empty: as much as the disk has
};

// Where the kit tells of files it could not write: the problem log in the
// data folder, the folders already named in a message as the player wrote
// them, and the files that fail now, for the window's title.
inline constexpr const char* problemLogName = "ZARNIX.LOG";
struct FileReports {
    std::string problemLog;                     // native path; empty: none
    std::set<std::string> foldersNamed;         // DOS folders already named once
    std::map<std::string, std::string> failing; // native path: what the title says
    std::string latestFailure;                  // native path
    std::string notice;                         // for the title when no file fails
};

} // namespace zarnix
