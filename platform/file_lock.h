// SPDX-License-Identifier: GPL-3.0-or-later
// Open files and their locks, as every program that shares a folder with
// the game takes them: flock on the file itself, waiting a few seconds for
// another program that holds it.
#pragma once

#include <string>
#include <unistd.h>

namespace zarnix {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; false (errno set) when the close reports a late error.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// An exclusive lock on an open file, waiting a few seconds at most for
// another program that holds it. A file system without locks gives true.
bool lockFile(int fd);

// Whether the open file is still the one `path` names (not replaced
// while its opener waited for the lock).
bool sameFile(int fd, const std::string& path);

} // namespace zarnix
