// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/class_folders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "report/answer_record.h"
#include "report/game_log.h"

namespace zarnix::report {

namespace {

// Reads the answer record and the game log of each folder and gathers them into the figures of one
// class. Each file is opened once, read in blocks and handed to its reader, which passes complete
// records on to a ClassBuilder shared by all the folders. The set of files seen is shared too, so
// a file reached by two paths is counted once. A file that fails is noted in its folder's figures,
// and reading goes on with the next.
std::string pathIn(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder.back() == '/') {
        return folder + std::string(name);
    }
    return folder + "/" + std::string(name);
}

// The bytes asked for at a time, 1,048,576. A piece can be longer, as the unread rest of the one
// before is put in front.
constexpr std::size_t blockSize = 1 << 20;

using PieceReader = std::function<ReadProgress(std::string_view piece, long firstLine, bool last)>;

// The files read so far, by device and inode.
using FilesRead = std::set<std::pair<dev_t, ino_t>>;

// How reading one file went.
struct FileRead {
    bool found = false;
    std::string problem; // why it could not be read, when it could not
    bool again = false;  // the file was read already under another name
};

// Returns the reason so that the caller can store the same text it printed.
std::string cannotRead(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "zarnix-report: cannot read %s: %s\n", path.c_str(), why.c_str());
    return why;
}

// Opens a regular file for reading, never waiting on a fifo or a device.
int openRegularFile(const std::string& path, FileRead& result, FilesRead& seen) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file, or a folder path that is not a directory, counts as not found and is no
        // problem. Other failures, such as a lack of permission, mean something is there that
        // could not be read.
        result.found = errno != ENOENT && errno != ENOTDIR;
        if (result.found) {
            result.problem = cannotRead(path, std::strerror(errno));
        }
        return -1;
    }
    result.found = true;
    struct stat status {};
    // Asks about the open descriptor, not the path, so the answer is about the very file that will
    // be read. The descriptor passes to the caller only if every check holds; otherwise it is
    // closed here.
    if (::fstat(fd, &status) != 0) {
        result.problem = cannotRead(path, std::strerror(errno));
    } else if (!seen.insert({status.st_dev, status.st_ino}).second) {
        result.again = true;
    } else if (!S_ISREG(status.st_mode)) {
        result.problem = cannotRead(path, "it is not a regular file");
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

// Hands the file to `read` a block at a time, each piece beginning with
// what the one before left unread.
FileRead readInBlocks(const std::string& path, FilesRead& seen, const PieceReader& read) {
    FileRead result;
    const int fd = openRegularFile(path, result, seen);
    if (fd < 0) {
        return result;
    }
    std::string piece;
    std::vector<char> block(blockSize);
    ReadProgress progress;
    for (bool last = false; !last;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) {
            // A signal interrupted the call before any data came; `last` is still false, so the
            // read is tried again.
            continue;
        }
        if (got < 0) {
            result.problem = cannotRead(path, std::strerror(errno));
        }
        // An error ends the loop just as the end of the file does. The reader still gets a final
        // call with `last` set, so what was carried over is dealt with, and rows taken before the
        // error stay counted.
        last = got <= 0;
        piece.append(block.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
        progress = read(piece, progress.nextLine, last);
        // If 1,048,500 of 1,048,576 bytes were used, the other 76 begin the next piece. This
        // changes the buffer, so a reader must not keep views into a piece after its call.
        piece.erase(0, progress.used);
    }
    ::close(fd);
    return result;
}

} // namespace

ClassFigures readClassFolders(const std::vector<std::string>& folders, const Filter& filter,
                              const DayRange& days) {
    ClassBuilder builder(filter);
    SkippedLines skipped;
    FilesRead seen;
    std::vector<FolderFigures> found;
    for (const auto& folder : folders) {
        FolderFigures f;
        f.folder = folder;
        const std::string answerPath = pathIn(folder, answerRecordName);
        AnswerRecordReader answers(answerPath, skipped, days);
        const FileRead answerRead =
            readInBlocks(answerPath, seen, [&](std::string_view piece, long line, bool last) {
                return answers.read(piece, line, last, [&](const Answer& answer) {
                    // Counts only the rows the builder took, not those the filter or the limit on
                    // children turned away.
                    f.answers += builder.addAnswer(answer) ? 1 : 0;
                });
            });
        const std::string logPath = pathIn(folder, gameLogName);
        GameLogReader games(logPath, skipped, days);
        const FileRead logRead =
            readInBlocks(logPath, seen, [&](std::string_view piece, long line, bool last) {
                return games.read(piece, line, last, [&](const GameRecord& game) {
                    f.games += builder.addGame(game) ? 1 : 0;
                });
            });
        f.hasAnswerRecord = answerRead.found;
        f.hasGameLog = logRead.found;
        f.readAlready = answerRead.again || logRead.again;
        f.answerRecordProblem = answerRead.problem;
        f.gameLogProblem = logRead.problem;
        found.push_back(std::move(f));
    }
    return builder.finish(std::move(found), std::move(skipped));
}

// A file that exists but could not be read counts as found too, so false means that no folder had
// either file.
bool foundAnyFile(const ClassFigures& figures) {
    for (const auto& folder : figures.folders) {
        if (folder.hasAnswerRecord || folder.hasGameLog) {
            return true;
        }
    }
    return false;
}

} // namespace zarnix::report
