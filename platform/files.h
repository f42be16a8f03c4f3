// Reading outside files without trusting them: never blocking on a pipe or
// a device, never reading more than asked, and telling a missing file from
// one that is there but cannot be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

// A disk that holds only so many more bytes, for tests of a full disk:
// writes beyond it come up short and then fail with "no space left".
struct DiskSpace {
    std::optional<std::size_t> bytesLeft; // empty: as much as the disk has
};

} // namespace zarnix
