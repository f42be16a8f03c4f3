// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_lock.h"

#include <cerrno>
#include <ctime>
#include <sys/file.h>
#include <sys/stat.h>

namespace zarnix {

bool lockFile(int fd) {
    // At most 500 tries with a pause of 10 ms after each refusal, so about 5 seconds in all.
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return true;
        }
        const timespec pause{0, 10'000'000};
        ::nanosleep(&pause, nullptr);
    }
    return false;
}

bool sameFile(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    // Device and inode together identify a file, so one renamed over the path is told apart; a
    // failed stat gives false.
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace zarnix
