// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's files. Names come in DOS form: every backslash is a path
// separator. Writing never stops the game: a file that cannot be written
// gives false, one line on standard error naming the file and the reason,
// the same line in the problem log of the data folder, the event log's
// `fileerror` and the window's title. Nothing here blocks on a pipe or
// device, a record is appended whole or not at all, a symbolic link at a
// file's name is followed only when it is the user's own (another user's is
// refused, as the kernel's protected symlinks do in sticky folders), and
// every file made beside another is new and of this program's own: nothing
// planted at its name is followed or reused.
#include "platform/files.h"

#include "platform/backend.h"
#include "platform/data_home.h"
#include "platform/events.h"
#include "platform/file_lock.h"
#include "platform/in_place.h"
#include "platform/kit.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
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

// A relative path under the working folder, as written (no "." or ".."
// taken away).
std::string absolutePath(const std::string& path) {
    if (path.starts_with('/')) {
        return path;
    }
    char* here = ::getcwd(nullptr, 0);
    if (here == nullptr) {
        return path;
    }
    std::string absolute = here;
    std::free(here);
    if (!absolute.ends_with('/')) {
        absolute += '/';
    }
    return absolute + path;
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string baseNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

constexpr const char* foreignLink = "it is a link another user made";

// The name `path` finally stands for: a symbolic link there is followed only
// when it is the user's own, as is a link it points to, so that nobody else
// sharing the folder can send a save elsewhere; a dangling own link names the
// file to make. "" with `why` set for a link of another user. Owner and
// target are read from the link itself, which nobody can change in between.
std::string ownLinkTarget(std::string path, std::string& why) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path; // the open that follows tells what is wrong
        }
        FileDescriptor link(::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!link.valid() || ::fstat(link.get(), &info) != 0) {
            why = std::strerror(errno);
            return "";
        }
        if (!S_ISLNK(info.st_mode)) {
            continue; // replaced by a file just now
        }
        if (info.st_uid != ::geteuid()) {
            why = foreignLink;
            return "";
        }
        std::string target(static_cast<std::size_t>(info.st_size) + 256, '\0');
        const ssize_t n = ::readlinkat(link.get(), "", target.data(), target.size());
        if (n <= 0) {
            why = std::strerror(n < 0 ? errno : EINVAL);
            return "";
        }
        target.resize(static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : folderOf(path) + "/" + target;
    }
    why = std::strerror(ELOOP);
    return "";
}

// A file opened by openOwnFile: the name opened, or why it could not be.
struct OwnFile {
    std::string target;
    std::string why;
};

constexpr const char* scoreFileName = "ZARNIX.SCO";

// A file made in a folder others may write into (a classroom folder) gets the
// permissions of the score file there, so that what the game makes beside a
// score file every child may write (the records, the problem log, a capture)
// is open to every child as well; elsewhere the umask decides.
void shareAsTheScoreFile(int fd, const std::string& target) {
    const std::string folder = folderOf(target);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || (info.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        return;
    }
    if (::lstat((folder + "/" + scoreFileName).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        ::fchmod(fd, info.st_mode & 0666);
    }
}

// Opens the file `path` stands for (see ownLinkTarget) as open(2) would with
// `flags`, without blocking and never anything but a regular file; a missing
// one is made when `create` says so. An existing file is opened without
// O_CREAT, which a sticky folder refuses for another user's file
// (fs.protected_regular) even where it may be written. -1 with `file.why`
// set (and errno, ENOENT for a missing file) when it cannot.
int openOwnFile(const std::string& path, int flags, bool create, OwnFile& file) {
    constexpr int always = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.target = ownLinkTarget(path, file.why);
        if (file.target.empty()) {
            errno = EACCES;
            return -1;
        }
        const char* target = file.target.c_str();
        struct stat info {};
        if (::lstat(target, &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
            file.why = notRegularFile;
            errno = EINVAL;
            return -1;
        }
        int fd = ::open(target, flags | always);
        if (fd < 0 && errno == ENOENT && create) {
            fd = ::open(target, flags | O_CREAT | O_EXCL | always, 0666);
            if (fd >= 0) {
                shareAsTheScoreFile(fd, file.target);
            }
        }
        if (fd >= 0 || (errno != ELOOP && errno != EEXIST)) {
            file.why = fd >= 0 ? "" : std::strerror(errno);
            return fd; // else a link or a file was put there just now: look again
        }
    }
    file.why = std::strerror(ELOOP);
    return -1;
}

// Why an existing file must not be replaced, or "" when it may be.
std::string whyNotReplaceable(const std::string& target) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) {
        return ""; // a link put there just now: opening it fails, and we look again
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
    return temporaryPrefix(target) + std::to_string(::getpid()) + "-" + Kit::unguessableDigits();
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
    const std::string folder = folderOf(target);
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const long pid = temporaryOwner(entry->d_name, prefix);
        if (pid <= 0) {
            continue;
        }
        if (pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            ::unlink((folder + "/" + entry->d_name).c_str());
        }
    }
    ::closedir(entries);
}

// A replacement keeps the permissions of the file it replaces (made just
// before when new, see openForUpdate); a copy made anew has those the
// umask allows, or in a shared folder the score file's.
void keepMode(int fd, const std::string& target) {
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 0777);
    } else {
        shareAsTheScoreFile(fd, target);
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
        if (made) {
            shareAsTheScoreFile(fd, target);
        }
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

// Appends one line to the file at `path` in a single write; "" when done,
// else why not.
std::string appendLine(const std::string& path, const std::string& line) {
    OwnFile file;
    FileDescriptor fd(openOwnFile(path, O_WRONLY | O_APPEND, true, file));
    if (!fd.valid()) {
        return file.why;
    }
    const ssize_t n = ::write(fd.get(), line.data(), line.size());
    if (n != static_cast<ssize_t>(line.size())) {
        return n < 0 ? std::strerror(errno) : "the disk is full";
    }
    return fd.close() ? "" : std::strerror(errno);
}

// The backend's hold on a file the kit changes, for as long as it lives.
class BackendFileChange {
  public:
    BackendFileChange(Backend& backend, const std::string& path) : backend_(backend) {
        backend_.fileChangeBegins(path);
    }
    ~BackendFileChange() { backend_.fileChangeEnds(); }
    BackendFileChange(const BackendFileChange&) = delete;
    BackendFileChange& operator=(const BackendFileChange&) = delete;

  private:
    Backend& backend_;
};

// What a player loses when a file cannot be written.
std::string whatIsLost(const std::string& path) {
    const std::string name = baseNameOf(path);
    if (name == scoreFileName) {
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

std::string Kit::unguessableDigits() {
    std::random_device random;
    const std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) | random();
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(bits));
    return digits;
}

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
    if (!dosFolder.empty() && !isFolder(folder)) {
        dataFolderMissing(dosFolder, folder);
    }
}

// A /\ folder that is not there is said once, when the game starts, rather
// than at the first save; nothing can be kept there, ZARNIX.LOG included.
void Kit::dataFolderMissing(std::string_view dosFolder, const std::string& folder) {
    const std::string message =
        "the folder " + std::string(dosFolder) + " (" + absolutePath(folder) + ") does not exist";
    std::fprintf(stderr, "zarnix: %s\n", message.c_str());
    if (events_ != nullptr) {
        events_->fileFailed(folder, "the folder does not exist");
    }
    files_.failing[folder] = "scores are not being saved: " + message;
    files_.latestFailure = folder;
    showFileProblems();
}

std::string Kit::fileNameInMessages(std::string_view dosPath, const std::string& path) {
    const std::string real = absolutePath(path);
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
    const BackendFileChange held(backend_, files_.problemLog);
    const std::string why = appendLine(files_.problemLog, stamp + message + "\n");
    if (why.empty()) {
        if (events_ != nullptr) {
            events_->file(files_.problemLog);
        }
        backend_.fileChanged(files_.problemLog);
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
        if (shown.empty() || baseNameOf(path) == scoreFileName) {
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
    backend_.fileChanged(path);
    return true;
}

FileRead Kit::readDataFile(std::string_view dosPath, std::size_t limit) {
    OwnFile file;
    FileDescriptor fd(openOwnFile(nativePath(dosPath), O_RDONLY, false, file));
    if (!fd.valid()) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};
        }
        return {FileRead::Found::Unreadable, {}, file.why};
    }
    if (auto pending = pendingRewrite(fd.get())) {
        pending->resize(std::min(pending->size(), limit));
        return {FileRead::Found::File, std::move(*pending), ""};
    }
    FileRead read;
    ::lseek(fd.get(), 0, SEEK_SET);
    readOpenFile(fd.get(), limit, read);
    return read;
}

bool Kit::replaceFile(std::string_view dosPath, std::span<const std::uint8_t> bytes) {
    return updateFile(dosPath, 0, [&](const FileRead&) {
        return std::optional(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    });
}

bool Kit::updateFile(std::string_view dosPath, std::size_t limit, const FileChange& change) {
    const std::string path = nativePath(dosPath);
    const BackendFileChange held(backend_, path);
    std::string target = path;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string why;
        target = ownLinkTarget(path, why);
        if (target.empty()) {
            return fileFailed(dosPath, path, why);
        }
        if (why = whyNotReplaceable(target); !why.empty()) {
            return fileFailed(dosPath, target, why);
        }
        bool made = false;
        FileDescriptor fd(openForUpdate(target, made));
        if (!fd.valid()) {
            if (errno == EEXIST || errno == ELOOP) {
                continue; // made, or a link put there, by another program just now
            }
            return fileFailed(dosPath, target, errno);
        }
        if (!lockFile(fd.get())) {
            return fileFailed(dosPath, target, "another program keeps it locked");
        }
        if (!sameFile(fd.get(), target)) {
            continue; // replaced while we waited for the lock: lock the new one
        }
        backend_.fileLocked(target);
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
        if (!backend_.fileSaved(target)) {
            continue; // another machine saved first: merge with its file
        }
        return fileWritten(target);
    }
    return fileFailed(dosPath, target, "other programs keep replacing it");
}

bool Kit::keepCopy(std::string_view dosPath, std::string_view suffix) {
    OwnFile source;
    FileDescriptor fd(openOwnFile(nativePath(dosPath), O_RDONLY, false, source));
    const std::string copy =
        (source.target.empty() ? nativePath(dosPath) : source.target) + std::string(suffix);
    const std::string dosCopy = std::string(dosPath) + std::string(suffix);
    const BackendFileChange held(backend_, copy);
    if (!fd.valid()) {
        return fileFailed(dosCopy, copy, source.why);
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
    const BackendFileChange held(backend_, path);
    OwnFile file;
    FileDescriptor fd(openOwnFile(path, O_WRONLY | O_APPEND, true, file));
    if (!fd.valid()) {
        return fileFailed(dosPath, path, file.why);
    }
    struct stat info {};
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
    std::string why;
    const std::string target = ownLinkTarget(nativePath(dosPath), why);
    struct stat info {};
    if (target.empty() || ::lstat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    return static_cast<long>(info.st_size);
}

} // namespace zarnix
