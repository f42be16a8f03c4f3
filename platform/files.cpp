// The kit's files. Names come in DOS form: every backslash is a path
// separator. Writing never stops the game: a file that cannot be written
// gives false and one line on standard error naming the file and the reason.
#include "platform/events.h"
#include "platform/kit.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnix {

namespace {

std::string nativePath(std::string_view dosPath) {
    std::string path(dosPath);
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool reportWriteFailure(const std::string& path, int error) {
    std::fprintf(stderr, "zarnix: cannot write %s: %s\n", path.c_str(), std::strerror(error));
    return false;
}

// Writes all of `bytes` to `fd`, going on after short writes.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolder(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Like mkdir -p, each missing folder private to the user (0700).
bool makeFolders(const std::string& path) {
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (at == std::string::npos) {
            return true;
        }
    }
}

std::string userDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? std::string(home) + "/.local/share" : "";
}

} // namespace

std::string Kit::desktopDataFolder() {
    const std::string home = userDataHome();
    if (home.empty()) {
        std::fprintf(stderr, "zarnix: no data folder: neither XDG_DATA_HOME nor HOME is set\n");
        return "";
    }
    const std::string folder = home + "/zarnix";
    if (!makeFolders(folder)) {
        std::fprintf(stderr, "zarnix: cannot make %s: %s\n", folder.c_str(), std::strerror(errno));
        return "";
    }
    return folder + "/";
}

std::optional<std::vector<std::uint8_t>> Kit::readFile(std::string_view dosPath) {
    const std::string path = nativePath(dosPath);
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

bool Kit::replaceFile(std::string_view dosPath, std::span<const std::uint8_t> bytes) {
    const std::string path = nativePath(dosPath);
    const std::string fresh = path + ".new-" + std::to_string(::getpid());
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return reportWriteFailure(path, errno);
    }
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(fresh.c_str());
        return reportWriteFailure(path, error);
    }
    if (::close(fd) != 0 || ::rename(fresh.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(fresh.c_str());
        return reportWriteFailure(path, error);
    }
    syncFolder(path);
    if (events_ != nullptr) {
        events_->file(path);
    }
    return true;
}

bool Kit::appendFile(std::string_view dosPath, std::span<const std::uint8_t> bytes) {
    const std::string path = nativePath(dosPath);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) {
        return reportWriteFailure(path, errno);
    }
    // One write call, so records of two programs sharing the file never mix.
    ssize_t n;
    do {
        n = ::write(fd, bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    const int error = n < 0 ? errno : EIO;
    const bool whole = n == static_cast<ssize_t>(bytes.size());
    if (::close(fd) != 0 && whole) {
        return reportWriteFailure(path, errno);
    }
    if (!whole) {
        return reportWriteFailure(path, error);
    }
    if (events_ != nullptr) {
        events_->file(path);
    }
    return true;
}

long Kit::fileSize(std::string_view dosPath) {
    struct stat info {};
    if (::stat(nativePath(dosPath).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    return static_cast<long>(info.st_size);
}

} // namespace zarnix
