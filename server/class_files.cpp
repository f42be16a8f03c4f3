// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/class_files.h"

#include "platform/file_lock.h"
#include "platform/in_place.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnix::server {

namespace {

// Reads and writes the score file and the two row files of one folder. The score file is replaced
// as a whole: replaceScore locks it, compares its version with the one the caller expects, and
// moves a finished new file over it. Rows are added at the end through a RowAppender for each row
// file, which gathers waiting requests into batches and knows repeated rows by a journal of ids.
// The outcome tells the caller whether the bytes were stored, were there already, clashed with a
// newer version or could not be written.
constexpr int openFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The 64-bit FNV-1a hash. Its values stand in the journals on disk, so with another hash the old
// journal lines would no longer match their rows, and rows sent again would be stored twice.
std::uint64_t fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes) {
        hash = (hash ^ b) * 1099511628211ull;
    }
    return hash;
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Gives 16 digits with leading zeros, so 255 becomes 00000000000000ff; the 17th place is for the
// closing NUL.
std::string hex16(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// O_NONBLOCK keeps open from waiting on a pipe that lies under the expected name; this test then
// turns away whatever is not a regular file.
bool isRegular(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

off_t sizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_size : -1;
}

// A new name or a rename is sure to outlast a power cut once the folder itself is synced. A
// failure here is passed over, as the file's own bytes were synced before.
void syncFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) {
        ::fsync(fd.get());
    }
}

Outcome outcomeOf(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? Outcome::diskFull
                                                                : Outcome::failed;
}

// The score file's bytes as the game reads them: a rewrite in place that
// was stopped half-way counts as done.
ScoreFile scoreOf(int fd) {
    ScoreFile file;
    if (auto pending = pendingRewrite(fd)) {
        file.bytes = std::move(*pending);
    } else {
        FileRead read;
        ::lseek(fd, 0, SEEK_SET);
        readOpenFile(fd, scoreFileBytes + 1, read);
        file.bytes = std::move(read.bytes);
        file.error = read.found == FileRead::Found::Unreadable ? read.reason : "";
    }
    // Taken from the bytes handed out, so with a pending rewrite the version belongs to the new
    // content and not to what stands half-written in the file.
    file.version = scoreVersion(file.bytes);
    return file;
}

// A new file beside `target` under a name nobody can guess, as the game's
// own: the game clears those whose program no longer runs.
std::string freshNameBeside(const std::string& target) {
    std::random_device random;
    const std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) | random();
    return target + ".new-" + std::to_string(::getpid()) + "-" + hex16(bits);
}

// The new bytes are written beside the target, synced, and then renamed over it. The rename
// changes the name in one step, so a reader opens the whole old file or the whole new one. The
// sync must come first, or a power cut could leave the name on a file without its bytes.
bool replaceBeside(const std::string& folder, const std::string& target,
                   std::span<const std::uint8_t> bytes, DiskSpace& disk) {
    const std::string fresh = freshNameBeside(target);
    FileDescriptor fd(::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | openFlags, 0666));
    if (!fd.valid()) {
        return false;
    }
    struct stat old {};
    // The rename brings the new file's mode along, so the old permission bits are copied first.
    // fchmod sets them without regard to the umask.
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd.get(), old.st_mode & 0777);
    }
    if (!writeAll(fd.get(), bytes, disk) || ::fsync(fd.get()) != 0 ||
        ::rename(fresh.c_str(), target.c_str()) != 0) {
        // Kept because unlink can change errno, which replaceScore reads after the false.
        const int error = errno;
        ::unlink(fresh.c_str());
        errno = error;
        return false;
    }
    syncFolder(folder);
    return true;
}

std::string inFolder(const std::string& folder, std::string_view name) {
    return folder + (folder.ends_with('/') ? "" : "/") + std::string(name);
}

} // namespace

// No bytes gives the same version as no file. replaceScore needs this: it creates a missing file
// empty to have something to lock, and that file must still match a caller who saw none.
std::string scoreVersion(std::span<const std::uint8_t> bytes) {
    return bytes.empty() ? noScoreFile : hex16(fnv1a(bytes));
}

// The sequence numbers of one device's stored rows: all up to `upTo`, and
// those above it that came early.
struct SeenRows {
    // Rows count from 1: at the start a sequence of 0 is already covered by `upTo`.
    std::uint64_t upTo = 0;
    std::set<std::uint64_t> above;

    bool has(std::uint64_t sequence) const { return sequence <= upTo || above.contains(sequence); }
    void add(std::uint64_t sequence) {
        if (sequence != upTo + 1) {
            above.insert(sequence);
            return;
        }
        ++upTo;
        // A filled gap draws in the rows that came early, so the set holds just those beyond a
        // gap. With upTo 3 and 5 and 6 above, adding 4 moves upTo to 6 and empties the set.
        while (!above.empty() && *above.begin() == upTo + 1) {
            above.erase(above.begin());
            ++upTo;
        }
    }
};

// One file's appends: each request waits in the queue; the first that
// finds nobody writing writes the whole queue with two syncs (the ids
// first, then the rows), the others wake when their row is on disk.
//
// The ids of stored rows are in a journal beside the file, one line a row:
// "DEVICE SEQUENCE OFFSET LENGTH HASH". A line counts only when the row's
// bytes stand at its offset, so a row whose write was cut off is taken
// when its device sends it again. The journal is read on under the file's
// lock, so servers sharing the folder know each other's rows.
class RowAppender {
  public:
    RowAppender(std::string path, std::string journal, DiskSpace& disk)
        : path_(std::move(path)), journalPath_(std::move(journal)), disk_(disk) {}

    RowWrite append(const RowId& id, std::string_view head, std::string_view record) {
        // Lives on this thread's stack and points at the caller's id and text. That holds because
        // append does not return before the row is done.
        Pending row{&id, head, record};
        std::unique_lock hold(mutex_);
        queue_.push_back(&row);
        // Asked again after each wake, which may be for another batch. A row queued while a batch
        // was being written finds writing_ false and its own thread takes the next batch.
        while (!row.done) {
            if (writing_) {
                wake_.wait(hold);
                continue;
            }
            writing_ = true;
            std::vector<Pending*> batch;
            batch.swap(queue_);
            // Let go during the slow disk work so that others can queue meanwhile. writing_ keeps
            // them from starting a second commit, and so guards seen_ and journalRead_ too.
            hold.unlock();
            commit(batch);
            hold.lock();
            writing_ = false;
            // Set with the mutex held: once a row is done and the mutex is free, its owner may
            // return and the Pending is gone.
            for (Pending* done : batch) {
                done->done = true;
            }
            wake_.notify_all();
        }
        return row.result;
    }

  private:
    struct Pending {
        const RowId* id;
        std::string_view head;
        std::string_view record;
        RowWrite result{};
        bool done = false;
    };

    // Also overwrites the stored result that commit gives a row before the writes are made.
    void failAll(std::vector<Pending*>& batch, int error) {
        for (Pending* row : batch) {
            if (row->result.outcome != Outcome::duplicate) {
                row->result = {outcomeOf(error), std::strerror(error)};
            }
        }
    }

    // Reads the journal's lines that came since the last time.
    void readJournal(int journal, int data) {
        const off_t size = sizeOf(journal);
        // Nothing new, or the size could not be read and is -1.
        if (size <= journalRead_) {
            return;
        }
        std::string text(static_cast<std::size_t>(size - journalRead_), '\0');
        const ssize_t got = ::pread(journal, text.data(), text.size(), journalRead_);
        if (got <= 0) {
            return;
        }
        text.resize(static_cast<std::size_t>(got));
        // Takes whole lines only; what follows the last line end is not counted as read.
        const std::size_t end = text.rfind('\n');
        if (end == std::string::npos) {
            return;
        }
        journalRead_ += static_cast<off_t>(end + 1);
        std::string_view lines(text.data(), end + 1);
        while (!lines.empty()) {
            const std::size_t at = lines.find('\n');
            takeJournalLine(lines.substr(0, at), data);
            lines.remove_prefix(at + 1);
        }
    }

    void takeJournalLine(std::string_view line, int data) {
        char device[65];
        unsigned long long sequence = 0;
        long long offset = 0;
        std::size_t length = 0;
        unsigned long long hash = 0;
        const std::string text(line);
        // All five fields must be there and the length must be 1 to 65536, so a damaged number
        // cannot ask for a huge buffer.
        if (std::sscanf(text.c_str(), "%64s %llu %lld %zu %llx", device, &sequence, &offset,
                        &length, &hash) != 5 ||
            length == 0 || length > 1 << 16) {
            return;
        }
        std::vector<std::uint8_t> bytes(length);
        if (::pread(data, bytes.data(), length, offset) != static_cast<ssize_t>(length) ||
            fnv1a(bytes) != hash) {
            return; // the row never reached the file
        }
        seen_[device].add(sequence);
    }

    void commit(std::vector<Pending*>& batch) {
        FileDescriptor data(::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | openFlags, 0666));
        if (!data.valid() || !isRegular(data.get())) {
            return failAll(batch, data.valid() ? EINVAL : errno);
        }
        // The lock on the row file stands for the journal too, so among programs that take it the
        // two sizes read below hold until the writes are made.
        if (!lockFile(data.get())) {
            return failAll(batch, EWOULDBLOCK);
        }
        FileDescriptor journal(
            ::open(journalPath_.c_str(), O_RDWR | O_CREAT | O_APPEND | openFlags, 0600));
        if (!journal.valid() || !isRegular(journal.get())) {
            return failAll(batch, journal.valid() ? EINVAL : errno);
        }
        readJournal(journal.get(), data.get());
        const off_t dataSize = sizeOf(data.get());
        const off_t journalSize = sizeOf(journal.get());
        std::string rows;
        std::string ids;
        std::vector<std::pair<std::string, std::uint64_t>> taken;
        // seen_ learns of new rows only after the writes, so an id that comes twice in one batch
        // has to be found here.
        const auto takenBefore = [&taken](const RowId& id) {
            return std::find(taken.begin(), taken.end(), std::pair(id.device, id.sequence)) !=
                   taken.end();
        };
        for (Pending* row : batch) {
            const RowId& id = *row->id;
            if (seen_[id.device].has(id.sequence) || takenBefore(id)) {
                row->result = {Outcome::duplicate, ""};
                continue;
            }
            taken.emplace_back(id.device, id.sequence);
            // The head goes in front of the first row of an empty file, and once for the batch.
            if (dataSize == 0 && rows.empty()) {
                rows += row->head;
            }
            // The offset is where the record will begin, so it is worked out before the record
            // joins `rows`: a file of 500 bytes with 40 gathered gives 540. The head is not part
            // of the length or the hash.
            ids += row->id->device + " " + std::to_string(row->id->sequence) + " " +
                   std::to_string(dataSize + static_cast<off_t>(rows.size())) + " " +
                   std::to_string(row->record.size()) + " " + hex16(fnv1a(bytesOf(row->record))) +
                   "\n";
            rows += row->record;
            row->result = {Outcome::stored, ""};
        }
        // The whole batch was duplicates, so neither file is touched.
        if (rows.empty()) {
            return;
        }
        // The ids must be on disk before the rows. A stop in between leaves an id without its
        // bytes, which takeJournalLine passes over. The other way round, a row could stand without
        // an id and be stored again when the device repeats it.
        if (!writeAll(journal.get(), bytesOf(ids), disk_) || ::fdatasync(journal.get()) != 0 ||
            !writeAll(data.get(), bytesOf(rows), disk_) || ::fdatasync(data.get()) != 0) {
            const int error = errno;
            // Neither a torn row nor an id of a row that is not there stays.
            (void)!::ftruncate(data.get(), dataSize);
            (void)!::ftruncate(journal.get(), journalSize);
            return failAll(batch, error);
        }
        // The file may have been created just now, so its name in the folder has to reach the disk
        // as well.
        if (dataSize == 0) {
            syncFolder(path_.substr(0, path_.rfind('/')));
        }
        for (const auto& [device, sequence] : taken) {
            seen_[device].add(sequence);
        }
        // Moves past the lines just written, whose ids are in seen_ already, so the next commit
        // does not read them back.
        journalRead_ = journalSize + static_cast<off_t>(ids.size());
    }

    std::string path_;
    std::string journalPath_;
    // A reference to the DiskSpace of the owning ClassFiles, which must outlive the appender.
    DiskSpace& disk_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Pending*> queue_;
    bool writing_ = false;
    // Only the one writing reads or changes these.
    std::map<std::string, SeenRows> seen_;
    off_t journalRead_ = 0;
};

// pathOf reads folder_ and the appenders keep a reference to disk_, so the class must declare both
// of these before answers_ and games_.
ClassFiles::ClassFiles(std::string folder, DiskSpace disk)
    : folder_(std::move(folder)), disk_(disk),
      answers_(std::make_unique<RowAppender>(pathOf(RowFile::answers),
                                             inFolder(folder_, ".ZARNIX.CSV.ids"), disk_)),
      games_(std::make_unique<RowAppender>(pathOf(RowFile::games),
                                           inFolder(folder_, ".ZARNIX.DAT.ids"), disk_)) {}

// Defined here because unique_ptr needs the whole RowAppender to delete it, and that type is
// complete only in this file.
ClassFiles::~ClassFiles() = default;

std::string ClassFiles::pathOf(RowFile file) const {
    return inFolder(folder_, file == RowFile::answers ? "ZARNIX.CSV" : "ZARNIX.DAT");
}

std::string ClassFiles::scorePath() const {
    return inFolder(folder_, "ZARNIX.SCO");
}

ScoreFile ClassFiles::readScore() const {
    FileDescriptor fd(::open(scorePath().c_str(), O_RDONLY | openFlags));
    if (!fd.valid()) {
        // A missing file is not an error: it gives no bytes, the version noScoreFile and an empty
        // error text.
        ScoreFile none{{}, noScoreFile, errno == ENOENT ? "" : std::strerror(errno)};
        return none;
    }
    if (!isRegular(fd.get())) {
        return {{}, noScoreFile, notRegularFile};
    }
    return scoreOf(fd.get());
}

ScoreWrite ClassFiles::replaceScore(std::span<const std::uint8_t> bytes,
                                    std::string_view expected) {
    const std::lock_guard hold(scoreLock_);
    const std::string target = scorePath();
    for (int attempt = 0; attempt < 100; ++attempt) {
        bool made = false;
        int raw = ::open(target.c_str(), O_RDWR | openFlags);
        if (raw < 0 && errno == ENOENT) {
            // O_EXCL makes `made` true only when this call created the file, so the clean-up on a
            // clash or a failed write removes nothing that another program made.
            raw = ::open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | openFlags, 0666);
            made = raw >= 0;
            if (raw < 0 && errno == EEXIST) {
                continue; // made by the game just now
            }
        }
        FileDescriptor fd(raw);
        if (!fd.valid() || !isRegular(fd.get())) {
            const int error = fd.valid() ? EINVAL : errno;
            return {outcomeOf(error), {}, std::strerror(error)};
        }
        if (!lockFile(fd.get())) {
            return {Outcome::failed, {}, "another program keeps it locked"};
        }
        // The lock belongs to the open file and not to its name. After a rename by another program
        // it would guard a file that is no longer in the folder, so the target is opened afresh.
        if (!sameFile(fd.get(), target)) {
            continue; // replaced while we waited for the lock
        }
        ScoreFile current = scoreOf(fd.get());
        // Compared under the lock, so a program that takes the same lock cannot change the file
        // between this test and the rename. On a clash the caller gets the current bytes and
        // version.
        if (current.version != expected) {
            if (made) {
                ::unlink(target.c_str());
            }
            return {Outcome::clash, std::move(current), ""};
        }
        if (!replaceBeside(folder_, target, bytes, disk_)) {
            const int error = errno;
            if (made) {
                ::unlink(target.c_str());
            }
            return {outcomeOf(error), std::move(current), std::strerror(error)};
        }
        ScoreFile now{{bytes.begin(), bytes.end()}, scoreVersion(bytes), ""};
        return {Outcome::stored, std::move(now), ""};
    }
    return {Outcome::failed, {}, "other programs keep replacing it"};
}

RowWrite ClassFiles::appendRow(RowFile file, const RowId& id, std::string_view head,
                               std::string_view record) {
    return (file == RowFile::answers ? answers_ : games_)->append(id, head, record);
}

} // namespace zarnix::server
