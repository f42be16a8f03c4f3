// The kit's files. Names come in DOS form: every backslash is a path
// separator. Writing never stops the game: a file that cannot be written
// gives false and one line on standard error naming the file and the reason.
// Nothing here blocks on a pipe or device, a record is appended whole or not
// at all, and a replaced file goes through its symbolic link.
#include "platform/files.h"

#include "platform/data_home.h"
#include "platform/events.h"
#include "platform/kit.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnix {

namespace {

std::string nativePath(std::string_view dosPath) {
    std::string path(dosPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool reportWriteFailure(const std::string& path, std::string_view reason) {
    std::fprintf(stderr, "zarnix: cannot write %s: %.*s\n", path.c_str(),
                 static_cast<int>(reason.size()), reason.data());
    return false;
}

bool reportWriteFailure(const std::string& path, int error) {
    return reportWriteFailure(path, std::strerror(error));
}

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

// Writes all of `bytes` to `fd`, going on after short writes, so that a
// full disk ends with its own error (ENOSPC) rather than a short count.
bool writeAll(int fd, std::span<const std::uint8_t> bytes, DiskSpace& disk) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t wanted = bytes.size() - done;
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

void syncFolder(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

// The file a path finally names, following symbolic links (also dangling
// ones, so that saving creates the file the link points to).
std::string linkTarget(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::string target(static_cast<std::size_t>(info.st_size) + 256, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0) {
            return path;
        }
        target.resize(static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : folderOf(path) + "/" + target;
    }
    return path;
}

// Why an existing file must not be replaced, or "" when it may be.
std::string whyNotReplaceable(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        return "";
    }
    if (!S_ISREG(info.st_mode)) {
        return notRegularFile;
    }
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        ::access(target.c_str(), W_OK) != 0) {
        return "the file is read-only";
    }
    return "";
}

bool isNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string temporaryPrefix(const std::string& target) {
    return target + ".new-";
}

// Removes temporary files of earlier saves of `target` whose program no
// longer runs (killed in the middle of a save).
void clearStaleTemporaries(const std::string& target) {
    const std::string prefix = baseNameOf(temporaryPrefix(target));
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(target), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !isNumber(std::string_view(name).substr(prefix.size()))) {
            continue;
        }
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

// Writes a new file beside `target`, flushes it and renames it over
// `target`, so a crash leaves the old file or the new one.
bool writeReplacement(const std::string& target, std::span<const std::uint8_t> bytes,
                      DiskSpace& disk) {
    clearStaleTemporaries(target);
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    const std::string fresh = temporaryPrefix(target) + std::to_string(::getpid());
    FileDescriptor fd(::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        return reportWriteFailure(target, errno);
    }
    ::fchmod(fd.get(), mode);
    if (!writeAll(fd.get(), bytes, disk) || ::fsync(fd.get()) != 0 || !fd.close() ||
        ::rename(fresh.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(fresh.c_str());
        return reportWriteFailure(target, error);
    }
    syncFolder(target);
    return true;
}

// An exclusive lock on an open file, waiting a few seconds at most for
// another program that holds it. A file system without locks gives true.
bool lockFile(int fd) {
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
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Copies the open file `from` into a new file `to`.
bool copyInto(int from, const std::string& to, DiskSpace& disk) {
    FileRead read;
    readOpenFile(from, std::numeric_limits<std::size_t>::max(), read);
    return read.found == FileRead::Found::File && writeReplacement(to, read.bytes, disk);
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

FileRead Kit::readDataFile(std::string_view dosPath, std::size_t limit) {
    return readRegularFile(nativePath(dosPath), limit);
}

bool Kit::replaceFile(std::string_view dosPath, std::span<const std::uint8_t> bytes) {
    const std::string target = linkTarget(nativePath(dosPath));
    if (const std::string why = whyNotReplaceable(target); !why.empty()) {
        return reportWriteFailure(target, why);
    }
    if (!writeReplacement(target, bytes, diskSpace_)) {
        return false;
    }
    if (events_ != nullptr) {
        events_->file(target);
    }
    return true;
}

bool Kit::updateFile(std::string_view dosPath, std::size_t limit, const FileChange& change) {
    const std::string target = linkTarget(nativePath(dosPath));
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (const std::string why = whyNotReplaceable(target); !why.empty()) {
            return reportWriteFailure(target, why);
        }
        FileDescriptor fd(
            ::open(target.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
        if (!fd.valid()) {
            return reportWriteFailure(target, errno);
        }
        if (!lockFile(fd.get())) {
            return reportWriteFailure(target, "another program keeps it locked");
        }
        if (!sameFile(fd.get(), target)) {
            continue; // replaced while we waited for the lock: lock the new one
        }
        FileRead current;
        readOpenFile(fd.get(), limit, current);
        if (current.found == FileRead::Found::Unreadable) {
            return reportWriteFailure(target, "it cannot be read: " + current.reason);
        }
        const auto bytes = change(current);
        if (!bytes) {
            return true;
        }
        if (!writeReplacement(target, *bytes, diskSpace_)) {
            return false;
        }
        if (events_ != nullptr) {
            events_->file(target);
        }
        return true;
    }
    return reportWriteFailure(target, "other programs keep replacing it");
}

bool Kit::keepCopy(std::string_view dosPath, std::string_view suffix) {
    const std::string source = linkTarget(nativePath(dosPath));
    const std::string copy = source + std::string(suffix);
    FileDescriptor fd(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        return reportWriteFailure(copy, errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return reportWriteFailure(copy, notRegularFile);
    }
    ::unlink(copy.c_str());
    if (::link(source.c_str(), copy.c_str()) != 0 && !copyInto(fd.get(), copy, diskSpace_)) {
        return false;
    }
    if (events_ != nullptr) {
        events_->file(copy);
    }
    return true;
}

bool Kit::appendFile(std::string_view dosPath, std::span<const std::uint8_t> record,
                     std::span<const std::uint8_t> headIfEmpty) {
    const std::string path = nativePath(dosPath);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return reportWriteFailure(path, notRegularFile);
    }
    FileDescriptor fd(::open(
        path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        return reportWriteFailure(path, errno);
    }
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return reportWriteFailure(path, notRegularFile);
    }
    // Under the lock no other program appends, so only one writes the head
    // and a record that does not fit is cut off again exactly.
    if (!lockFile(fd.get())) {
        return reportWriteFailure(path, "another program keeps it locked");
    }
    const off_t oldLength = ::fstat(fd.get(), &info) == 0 ? info.st_size : 0;
    std::vector<std::uint8_t> bytes;
    if (oldLength == 0) {
        bytes.assign(headIfEmpty.begin(), headIfEmpty.end());
    }
    bytes.insert(bytes.end(), record.begin(), record.end());
    if (!writeAll(fd.get(), bytes, diskSpace_)) {
        const int error = errno;
        if (::ftruncate(fd.get(), oldLength) != 0) {
            std::fprintf(stderr, "zarnix: %s keeps a torn record: %s\n", path.c_str(),
                         std::strerror(errno));
        }
        return reportWriteFailure(path, error);
    }
    if (!fd.close()) {
        return reportWriteFailure(path, errno);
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
