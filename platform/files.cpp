// The kit's files. Names come in DOS form: every backslash is a path
// separator. Writing never stops the game: a file that cannot be written
// gives false, one line on standard error naming the file and the reason,
// the same line in the problem log of the data folder, the event log's
// `fileerror` and the window's title. Nothing here blocks on a pipe or
// device, a record is appended whole or not at all, a replaced file goes
// through its symbolic link, and every file made beside it is new and of
// this program's own: nothing planted at its name is followed or reused.
#include "platform/files.h"

#include "platform/backend.h"
#include "platform/data_home.h"
#include "platform/events.h"
#include "platform/in_place.h"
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
#include <random>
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

// A name beside `target` for a new file that no other program can guess:
// this program's number and sixteen random hexadecimal digits.
std::string freshName(const std::string& target) {
    std::random_device random;
    const std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) | random();
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(bits));
    return temporaryPrefix(target) + std::to_string(::getpid()) + "-" + digits;
}

// Creates a new file of this program's own beside `target`, never opening
// anything already there (a planted link, a fifo, another program's file).
// -1 with errno set when it cannot.
int createFresh(const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = freshName(target);
        const int fd = ::open(
            name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// The process number in the name of a temporary file of `prefix`
// (prefix + pid, or prefix + pid + "-" + random digits); -1 for other names.
long temporaryOwner(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) {
        return -1;
    }
    const std::string_view rest = name.substr(prefix.size());
    const std::string_view pid = rest.substr(0, rest.find('-'));
    if (!isNumber(pid) || pid.size() > 9) {
        return -1;
    }
    return std::strtol(std::string(pid).c_str(), nullptr, 10);
}

// Removes temporary files of earlier saves of `target` whose program no
// longer runs (killed in the middle of a save). One bearing this program's
// own number was not made by it and goes as well. Removing a name never
// touches what a link there points to.
void clearStaleTemporaries(const std::string& target) {
    const std::string prefix = baseNameOf(temporaryPrefix(target));
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(target), error)) {
        const long pid = temporaryOwner(entry.path().filename().string(), prefix);
        if (pid <= 0) {
            continue;
        }
        if (pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

// A replacement keeps the permissions of the file it replaces; a new file
// has those the umask allows.
void keepMode(int fd, const std::string& target) {
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 0777);
    }
}

bool canWrite(int fd) {
    return fd >= 0 && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR;
}

// The folder refuses a new file or the rename over another user's one.
bool folderRefuses(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

bool rewriteInstead(int lockedFd, int error, std::span<const std::uint8_t> bytes, DiskSpace& disk) {
    if (!folderRefuses(error) || !canWrite(lockedFd)) {
        errno = error;
        return false;
    }
    return rewriteInPlace(lockedFd, bytes, disk);
}

// Writes a new file beside `target`, flushes it and renames it over
// `target`, so a crash leaves the old file or the new one. Where the folder
// forbids that but `lockedFd` (the target, open and locked) may be written,
// the target is rewritten in place instead. False with errno set on failure.
bool saveBeside(const std::string& target, std::span<const std::uint8_t> bytes, DiskSpace& disk,
                int lockedFd) {
    clearStaleTemporaries(target);
    std::string fresh;
    FileDescriptor fd(createFresh(target, fresh));
    if (!fd.valid()) {
        return rewriteInstead(lockedFd, errno, bytes, disk);
    }
    keepMode(fd.get(), target);
    if (!writeAll(fd.get(), bytes, disk) || ::fsync(fd.get()) != 0 || !fd.close()) {
        const int error = errno;
        ::unlink(fresh.c_str());
        errno = error;
        return false;
    }
    if (::rename(fresh.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(fresh.c_str());
        return rewriteInstead(lockedFd, error, bytes, disk);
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

// The file to update, for reading and writing where it may be written (a
// rewrite in place needs that), else for reading and locking only. It is
// made only when missing (`made` then true): a sticky folder may refuse to
// open another user's file for creation even where it may be written.
int openForUpdate(const std::string& target, bool& made) {
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    made = false;
    int fd = ::open(target.c_str(), O_RDWR | flags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | flags, 0666);
        made = fd >= 0;
    }
    if (fd >= 0 || !folderRefuses(errno)) {
        return fd;
    }
    return ::open(target.c_str(), O_RDONLY | flags);
}

// A file this save made and could not fill goes again, so that a failed
// first save leaves nothing behind.
void removeIfStillEmpty(int fd, const std::string& target) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size == 0 && sameFile(fd, target)) {
        ::unlink(target.c_str());
    }
}

// The file's content as the last save meant it: a rewrite in place that was
// stopped half-way is completed first where the file may be written.
void readCurrent(int fd, std::size_t limit, FileRead& current, DiskSpace& disk) {
    if (auto pending = pendingRewrite(fd)) {
        if (canWrite(fd)) {
            (void)finishRewrite(fd, *pending, disk);
        }
        pending->resize(std::min(pending->size(), limit));
        current.found = FileRead::Found::File;
        current.bytes = std::move(*pending);
        return;
    }
    ::lseek(fd, 0, SEEK_SET);
    readOpenFile(fd, limit, current);
}

// The image a stopped rewrite in place left in the regular file at `path`.
std::optional<std::vector<std::uint8_t>> pendingRewriteAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt; // nothing is opened that is no regular file
    }
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return fd.valid() ? pendingRewrite(fd.get()) : std::nullopt;
}

// Appends one line to the file at `path` in a single write; "" when done,
// else why not.
std::string appendLine(const std::string& path, const std::string& line) {
    FileDescriptor fd(::open(
        path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    struct stat info {};
    if (!fd.valid()) {
        return std::strerror(errno);
    }
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return notRegularFile;
    }
    const ssize_t n = ::write(fd.get(), line.data(), line.size());
    if (n != static_cast<ssize_t>(line.size())) {
        return n < 0 ? std::strerror(errno) : "the disk is full";
    }
    return fd.close() ? "" : std::strerror(errno);
}

// What a player loses when a file cannot be written.
std::string whatIsLost(const std::string& path) {
    const std::string name = baseNameOf(path);
    if (name == "ZARNIX.SCO") {
        return "scores are not being saved";
    }
    if (name == "ZARNIX.DAT") {
        return "games are not being logged";
    }
    if (name == "ZARNIX.CSV") {
        return "answers are not being recorded";
    }
    if (name == "TEMP.PCX") {
        return "the screen was not saved";
    }
    return name + " is not being saved";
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

void Kit::setDataFolder(std::string_view dosFolder) {
    const std::string folder = nativePath(dosFolder);
    files_.problemLog = folder + problemLogName;
    std::error_code error;
    if (!dosFolder.empty() && !std::filesystem::is_directory(folder, error)) {
        dataFolderMissing(dosFolder, folder);
    }
}

// A /\ folder that is not there is said once, when the game starts, rather
// than at the first save; nothing can be kept there, ZARNIX.LOG included.
void Kit::dataFolderMissing(std::string_view dosFolder, const std::string& folder) {
    std::error_code error;
    const std::string message = "the folder " + std::string(dosFolder) + " (" +
                                std::filesystem::absolute(folder, error).string() +
                                ") does not exist";
    std::fprintf(stderr, "zarnix: %s\n", message.c_str());
    if (events_ != nullptr) {
        events_->fileFailed(folder, "the folder does not exist");
    }
    files_.failing[folder] = "scores are not being saved: " + message;
    files_.latestFailure = folder;
    showFileProblems();
}

std::string Kit::fileNameInMessages(std::string_view dosPath, const std::string& path) {
    std::error_code error;
    const std::string real =
        path.starts_with('/') ? path : std::filesystem::absolute(path, error).string();
    const auto separator = dosPath.find_last_of('\\');
    if (separator != std::string_view::npos) {
        const std::string asWritten(dosPath.substr(0, separator + 1));
        if (files_.foldersNamed.insert(asWritten).second) {
            std::fprintf(stderr, "zarnix: the folder %s is %s/\n", asWritten.c_str(),
                         folderOf(real).c_str());
        }
    }
    return real;
}

std::string Kit::fileNameInMessages(std::string_view dosPath) {
    return fileNameInMessages(dosPath, nativePath(dosPath));
}

void Kit::logFileProblem(const std::string& message) {
    if (files_.problemLog.empty()) {
        return; // no data folder yet
    }
    const CalendarDate day = date();
    const ClockTime time = clock();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", day.year, day.month,
                  day.day, time.hour, time.minute, time.second);
    const std::string why = appendLine(files_.problemLog, stamp + message + "\n");
    if (why.empty()) {
        if (events_ != nullptr) {
            events_->file(files_.problemLog);
        }
        return;
    }
    std::fprintf(stderr, "zarnix: cannot write %s: %s\n", files_.problemLog.c_str(), why.c_str());
    if (events_ != nullptr) {
        events_->fileFailed(files_.problemLog, why);
    }
}

bool Kit::fileFailed(std::string_view dosPath, const std::string& path, std::string_view reason) {
    const std::string message =
        "cannot write " + fileNameInMessages(dosPath, path) + ": " + std::string(reason);
    std::fprintf(stderr, "zarnix: %s\n", message.c_str());
    if (events_ != nullptr) {
        events_->fileFailed(path, reason);
    }
    logFileProblem(message);
    files_.failing[path] = whatIsLost(path) + ": " + message;
    files_.latestFailure = path;
    showFileProblems();
    return false;
}

// The title tells of lost scores before anything else that fails, then of
// the latest failure.
void Kit::showFileProblems() {
    const auto latest = files_.failing.find(files_.latestFailure);
    std::string shown = latest != files_.failing.end() ? latest->second : "";
    for (const auto& [path, problem] : files_.failing) {
        if (shown.empty() || baseNameOf(path) == "ZARNIX.SCO") {
            shown = problem;
        }
    }
    backend_.showFileProblem(shown.empty() ? files_.notice : shown);
}

void Kit::showNotice(std::string_view notice) {
    files_.notice = notice;
    if (events_ != nullptr && !notice.empty()) {
        events_->notice(notice);
    }
    showFileProblems();
}

bool Kit::fileFailed(std::string_view dosPath, const std::string& path, int error) {
    return fileFailed(dosPath, path, std::strerror(error));
}

bool Kit::fileWritten(const std::string& path) {
    if (events_ != nullptr) {
        events_->file(path);
    }
    if (files_.failing.erase(path) > 0) {
        showFileProblems();
    }
    backend_.filesChanged();
    return true;
}

FileRead Kit::readDataFile(std::string_view dosPath, std::size_t limit) {
    const std::string path = nativePath(dosPath);
    if (auto pending = pendingRewriteAt(path)) {
        pending->resize(std::min(pending->size(), limit));
        return {FileRead::Found::File, std::move(*pending), ""};
    }
    return readRegularFile(path, limit);
}

bool Kit::replaceFile(std::string_view dosPath, std::span<const std::uint8_t> bytes) {
    return updateFile(dosPath, 0, [&](const FileRead&) {
        return std::optional(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    });
}

bool Kit::updateFile(std::string_view dosPath, std::size_t limit, const FileChange& change) {
    const std::string target = linkTarget(nativePath(dosPath));
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (const std::string why = whyNotReplaceable(target); !why.empty()) {
            return fileFailed(dosPath, target, why);
        }
        bool made = false;
        FileDescriptor fd(openForUpdate(target, made));
        if (!fd.valid()) {
            if (errno == EEXIST) {
                continue; // made by another program just now
            }
            return fileFailed(dosPath, target, errno);
        }
        if (!lockFile(fd.get())) {
            return fileFailed(dosPath, target, "another program keeps it locked");
        }
        if (!sameFile(fd.get(), target)) {
            continue; // replaced while we waited for the lock: lock the new one
        }
        FileRead current;
        readCurrent(fd.get(), limit, current, diskSpace_);
        if (current.found == FileRead::Found::Unreadable) {
            return fileFailed(dosPath, target, "it cannot be read: " + current.reason);
        }
        const auto bytes = change(current);
        if (!bytes) {
            return true;
        }
        if (!saveBeside(target, *bytes, diskSpace_, fd.get())) {
            const int error = errno;
            if (made) {
                removeIfStillEmpty(fd.get(), target);
            }
            return fileFailed(dosPath, target, error);
        }
        return fileWritten(target);
    }
    return fileFailed(dosPath, target, "other programs keep replacing it");
}

bool Kit::keepCopy(std::string_view dosPath, std::string_view suffix) {
    const std::string source = linkTarget(nativePath(dosPath));
    const std::string copy = source + std::string(suffix);
    const std::string dosCopy = std::string(dosPath) + std::string(suffix);
    FileDescriptor fd(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        return fileFailed(dosCopy, copy, errno);
    }
    FileRead read;
    readOpenFile(fd.get(), std::numeric_limits<std::size_t>::max(), read);
    if (read.found != FileRead::Found::File) {
        return fileFailed(dosCopy, copy, read.reason);
    }
    if (!saveBeside(copy, read.bytes, diskSpace_, -1)) {
        return fileFailed(dosCopy, copy, errno);
    }
    return fileWritten(copy);
}

bool Kit::appendFile(std::string_view dosPath, std::span<const std::uint8_t> record,
                     std::span<const std::uint8_t> headIfEmpty) {
    const std::string path = nativePath(dosPath);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return fileFailed(dosPath, path, notRegularFile);
    }
    FileDescriptor fd(::open(
        path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd.valid()) {
        return fileFailed(dosPath, path, errno);
    }
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return fileFailed(dosPath, path, notRegularFile);
    }
    // Under the lock no other program appends, so only one writes the head
    // and a record that does not fit is cut off again exactly.
    if (!lockFile(fd.get())) {
        return fileFailed(dosPath, path, "another program keeps it locked");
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
        return fileFailed(dosPath, path, error);
    }
    if (!fd.close()) {
        return fileFailed(dosPath, path, errno);
    }
    return fileWritten(path);
}

long Kit::fileSize(std::string_view dosPath) {
    struct stat info {};
    if (::stat(nativePath(dosPath).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    return static_cast<long>(info.st_size);
}

} // namespace zarnix
