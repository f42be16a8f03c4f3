/*
 * Reads the answer record and the game log of each folder into one ClassBuilder, so a child met in
 * several folders becomes one. readInBlocks feeds a file piece by piece to a line reader, which
 * reports how much it used and the number of the next line. Rows go on to the builder, and
 * `skipped` collects the refused lines across all folders. The figures are finished only after the
 * last folder.
 */
#include "report/class_folders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "report/answer_record.h"
#include "report/game_log.h"

namespace zarnix::report {

namespace {

// An empty folder gives the bare name, which is looked up in the current directory.
std::string pathIn(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder.back() == '/') {
        return folder + std::string(name);
    }
    return folder + "/" + std::string(name);
}

// In bytes, about a million. A piece can be longer, as it also holds what was left unread.
constexpr std::size_t blockSize = 1 << 20;

using PieceReader = std::function<ReadProgress(std::string_view piece, long firstLine, bool last)>;

// Hands the file to `read` a block at a time, each piece beginning with
// what the one before left unread; false when there is no such file or it
// cannot be read.
bool readInBlocks(const std::string& path, const PieceReader& read) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // A file that does not exist, or a path that runs through something not a directory, is
        // passed over silently.
        if (errno != ENOENT && errno != ENOTDIR) {
            std::fprintf(stderr, "zarnix-report: cannot read %s: %s\n", path.c_str(),
                         std::strerror(errno));
        }
        return false;
    }
    std::string piece;
    std::vector<char> block(blockSize);
    ReadProgress progress;
    bool failed = false;
    for (bool last = false; !last;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), file);
        // fread falls short only at the end of the file or on an error. A file of exactly one
        // block therefore takes a second read of 0 bytes, which sends the leftover text on as the
        // last piece.
        last = got < block.size();
        if (last && std::ferror(file)) {
            std::fprintf(stderr, "zarnix-report: cannot read %s: %s\n", path.c_str(),
                         std::strerror(errno));
            // What was read before the error still goes to `read` below as the last piece, so its
            // rows count although the result is false.
            failed = true;
        }
        piece.append(block.data(), got);
        progress = read(piece, progress.nextLine, last);
        // Only after `read` has returned, since its view points into this string. The unread tail
        // moves to the front and the next block is appended to it.
        piece.erase(0, progress.used);
    }
    std::fclose(file);
    return !failed;
}

} // namespace

ClassFigures readClassFolders(const std::vector<std::string>& folders, const Filter& filter) {
    ClassBuilder builder(filter);
    SkippedLines skipped;
    std::vector<FolderFigures> found;
    for (const auto& folder : folders) {
        FolderFigures f{folder};
        const std::string answerPath = pathIn(folder, answerRecordName);
        f.hasAnswerRecord =
            readInBlocks(answerPath, [&](std::string_view piece, long line, bool last) {
                return readAnswerRecord(
                    piece, line, last, answerPath, skipped,
                    [&](const Answer& answer) { f.answers += builder.addAnswer(answer) ? 1 : 0; });
            });
        const std::string logPath = pathIn(folder, gameLogName);
        f.hasGameLog = readInBlocks(logPath, [&](std::string_view piece, long line, bool last) {
            return readGameLog(piece, line, last, logPath, skipped, [&](const GameRecord& game) {
                f.games += builder.addGame(game) ? 1 : 0;
            });
        });
        found.push_back(std::move(f));
    }
    return builder.finish(std::move(found), std::move(skipped));
}

// Goes by whether a file was read to its end, so an empty file counts as found.
bool foundAnyFile(const ClassFigures& figures) {
    for (const auto& folder : figures.folders) {
        if (folder.hasAnswerRecord || folder.hasGameLog) {
            return true;
        }
    }
    return false;
}

} // namespace zarnix::report
