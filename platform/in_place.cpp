// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/in_place.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnix {

namespace {

constexpr std::array<char, 16> trailerMark = {'Z', 'A', 'R', 'N', 'I', 'X', ' ', 'R',
                                              'E', 'W', 'R', 'I', 'T', 'E', ' ', '1'};
// 16 bytes of mark and 8 of length, 24 in all.
constexpr std::size_t trailerSize = trailerMark.size() + 8;

// Lowest byte first on every machine, as lengthAt expects: 0x0102 is stored as 02 01 and six
// zeros.
void putLength(std::vector<std::uint8_t>& out, std::uint64_t length) {
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    }
}

std::uint64_t lengthAt(const std::uint8_t* in) {
    std::uint64_t length = 0;
    for (int i = 7; i >= 0; --i) {
        length = (length << 8) | in[i];
    }
    return length;
}

bool readAllAt(int fd, std::uint8_t* out, std::size_t size, off_t at) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out + done, size - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // The end of the file counts as failure too, since the caller needs all of size.
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAllAt(int fd, std::span<const std::uint8_t> bytes, off_t at, DiskSpace& disk) {
    return ::lseek(fd, at, SEEK_SET) == at && writeAll(fd, bytes, disk);
}

bool cutAndSync(int fd, std::size_t length) {
    return ::ftruncate(fd, static_cast<off_t>(length)) == 0 && ::fsync(fd) == 0;
}

} // namespace

bool writeAll(int fd, std::span<const std::uint8_t> bytes, DiskSpace& disk) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t wanted = bytes.size() - done;
        // With 100 bytes left and 250 to write, 100 are written and the next round fails with
        // ENOSPC, so a failure can leave part of the bytes in the file.
        if (disk.bytesLeft) {
            if (*disk.bytesLeft == 0) {
                errno = ENOSPC;
                return false;
            }
            wanted = std::min(wanted, *disk.bytesLeft);
        }
        const ssize_t n = ::write(fd, bytes.data() + done, wanted);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                // A write of 0 bytes sets no errno, so one is supplied for the caller.
                errno = EIO;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
        if (disk.bytesLeft) {
            *disk.bytesLeft -= static_cast<std::size_t>(n);
        }
    }
    return true;
}

bool rewriteInPlace(int fd, std::span<const std::uint8_t> bytes, DiskSpace& disk) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return false;
    }
    const auto oldLength = static_cast<std::size_t>(info.st_size);
    // The journal starts past both images, so writing the new one over the
    // old never reaches it.
    const std::size_t journalAt = std::max(oldLength, bytes.size());
    // With 100 old and 60 new bytes the journal starts at 100 and the file grows to 100 + 60 + 24
    // = 184 before it is cut to 60.
    std::vector<std::uint8_t> journal(bytes.begin(), bytes.end());
    journal.insert(journal.end(), trailerMark.begin(), trailerMark.end());
    putLength(journal, bytes.size());
    // The journal must be on disk before the old content is touched; otherwise a power cut could
    // leave neither image whole.
    if (!writeAllAt(fd, journal, static_cast<off_t>(journalAt), disk) || ::fsync(fd) != 0) {
        // The old content is still untouched, so cutting to oldLength restores the file. errno is
        // kept because the cut may change it.
        const int error = errno;
        (void)cutAndSync(fd, oldLength);
        errno = error;
        return false;
    }
    return finishRewrite(fd, bytes, disk);
}

std::optional<std::vector<std::uint8_t>> pendingRewrite(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) < trailerSize) {
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    std::array<std::uint8_t, trailerSize> trailer{};
    if (!readAllAt(fd, trailer.data(), trailer.size(), static_cast<off_t>(size - trailerSize)) ||
        !std::equal(trailerMark.begin(), trailerMark.end(), trailer.begin())) {
        return std::nullopt;
    }
    const std::uint64_t length = lengthAt(trailer.data() + trailerMark.size());
    const std::size_t room = size - trailerSize;
    // The first test keeps room - length from wrapping. In the 184-byte example room is 160, and
    // the 60 bytes fit the 100 before them.
    if (length > room || length > room - length) {
        return std::nullopt; // the image must lie past its own length
    }
    std::vector<std::uint8_t> image(static_cast<std::size_t>(length));
    if (!readAllAt(fd, image.data(), image.size(), static_cast<off_t>(room - length))) {
        return std::nullopt;
    }
    // An empty image is a valid result, distinct from none: the file is then to be cut to nothing.
    return image;
}

// The image is synced before the cut removes the journal, so a stop at either step leaves a
// journal or a finished file. Running it again with the same image is harmless.
bool finishRewrite(int fd, std::span<const std::uint8_t> image, DiskSpace& disk) {
    return writeAllAt(fd, image, 0, disk) && ::fsync(fd) == 0 && cutAndSync(fd, image.size());
}

} // namespace zarnix
