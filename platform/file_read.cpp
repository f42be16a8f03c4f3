// Reading a file that comes from outside: a regular file only, opened
// without blocking, and never more than the caller's limit.
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnix {

void readOpenFile(int fd, std::size_t limit, FileRead& result) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.found = FileRead::Found::Unreadable;
        result.reason = notRegularFile;
        return;
    }
    result.bytes.clear();
    std::uint8_t chunk[65536];
    while (result.bytes.size() < limit) {
        const std::size_t wanted = std::min(sizeof chunk, limit - result.bytes.size());
        const ssize_t n = ::read(fd, chunk, wanted);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result.found = FileRead::Found::Unreadable;
            result.reason = std::strerror(errno);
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

FileRead readRegularFile(const std::string& path, std::size_t limit) {
    FileRead result;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            result.found = FileRead::Found::Unreadable;
            result.reason = std::strerror(errno);
        }
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.found = FileRead::Found::Unreadable;
        result.reason = notRegularFile;
        return result;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.found = FileRead::Found::Unreadable;
        result.reason = std::strerror(errno);
        return result;
    }
    readOpenFile(fd, limit, result);
    ::close(fd);
    return result;
}

} // namespace zarnix
