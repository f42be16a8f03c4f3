// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file that comes from outside: a regular file only, opened
// without blocking, and never more than the caller's limit.
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zarnix {

// Reads from the descriptor's current offset, so a caller that has already read from it must seek
// back first. The descriptor stays open and remains the caller's to close.
void readOpenFile(int fd, std::size_t limit, FileRead& result) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.found = FileRead::Found::Unreadable;
        result.reason = notRegularFile;
        return;
    }
    result.bytes.clear();
    // The size only sets the reservation; the loop below runs to the real end of the file or the
    // limit, whichever comes first.
    result.bytes.reserve(
        std::min(limit, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0))));
    std::uint8_t chunk[65536];
    while (result.bytes.size() < limit) {
        // With a limit of 100000, a full first read takes 65536 bytes and the next asks for at
        // most 34464.
        const std::size_t wanted = std::min(sizeof chunk, limit - result.bytes.size());
        const ssize_t n = ::read(fd, chunk, wanted);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result.found = FileRead::Found::Unreadable;
            result.reason = std::strerror(errno);
            // What was read before the error is dropped, so a partial file is not taken for a
            // whole one.
            result.bytes.clear();
            return;
        }
        if (n == 0) {
            break;
        }
        result.bytes.insert(result.bytes.end(), chunk, chunk + n);
    }
    result.found = FileRead::Found::File;
}

namespace {

// Opens `path` for reading when it is a regular file, without blocking on
// anything else; -1 with `found` and `reason` set when it is not.
int openRegularFile(const std::string& path, FileRead::Found& found, std::string& reason) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A missing file leaves `found` and `reason` as the caller had them; only other errors
        // count as unreadable.
        if (errno != ENOENT && errno != ENOTDIR) {
            found = FileRead::Found::Unreadable;
            reason = std::strerror(errno);
        }
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        found = FileRead::Found::Unreadable;
        reason = notRegularFile;
        return -1;
    }
    // Another file may take the name after the stat above. O_NONBLOCK keeps a fifo put there from
    // stalling the open, and both callers check the type again on the descriptor itself.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        found = FileRead::Found::Unreadable;
        reason = std::strerror(errno);
    }
    return fd;
}

} // namespace

FileRead readRegularFile(const std::string& path, std::size_t limit) {
    FileRead result;
    const int fd = openRegularFile(path, result.found, result.reason);
    if (fd < 0) {
        return result;
    }
    readOpenFile(fd, limit, result);
    ::close(fd);
    return result;
}

MappedFile MappedFile::open(const std::string& path) {
    MappedFile mapped;
    const int fd = openRegularFile(path, mapped.found_, mapped.reason_);
    if (fd < 0) {
        return mapped;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        mapped.found_ = FileRead::Found::Unreadable;
        mapped.reason_ = notRegularFile;
    } else if (info.st_size == 0) {
        // mmap rejects a length of 0, so an empty file counts as found without a mapping.
        mapped.found_ = FileRead::Found::File;
    } else {
        const auto size = static_cast<std::size_t>(info.st_size);
        // The mapping outlasts the descriptor, which is closed below in every case.
        void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED) {
            mapped.found_ = FileRead::Found::Unreadable;
            mapped.reason_ = std::strerror(errno);
        } else {
            mapped.found_ = FileRead::Found::File;
            mapped.data_ = static_cast<const std::uint8_t*>(data);
            mapped.size_ = size;
        }
    }
    ::close(fd);
    return mapped;
}

// The source is left with a null pointer, so only one object unmaps the memory.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : found_(other.found_), reason_(std::move(other.reason_)),
      data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this check, a self-move would unmap the data it is meant to keep.
    if (this != &other) {
        release();
        found_ = other.found_;
        reason_ = std::move(other.reason_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile() {
    release();
}

void MappedFile::release() {
    // Null means nothing is mapped, as after a move or an earlier release, so calling this again
    // does nothing.
    if (data_ != nullptr) {
        ::munmap(const_cast<std::uint8_t*>(data_), size_);
        data_ = nullptr;
        size_ = 0;
    }
}

} // namespace zarnix
