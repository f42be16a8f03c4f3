#include "report/class_folders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>

#include "report/answer_record.h"
#include "report/game_log.h"

namespace zarnix::report {

namespace {

std::string pathIn(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder.back() == '/') {
        return folder + std::string(name);
    }
    return folder + "/" + std::string(name);
}

// The whole file; nothing when it is missing or cannot be read.
std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno != ENOENT && errno != ENOTDIR) {
            std::fprintf(stderr, "zarnix-report: cannot read %s: %s\n", path.c_str(),
                         std::strerror(errno));
        }
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        std::fprintf(stderr, "zarnix-report: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    return text;
}

} // namespace

ClassFigures readClassFolders(const std::vector<std::string>& folders, const Filter& filter) {
    ClassBuilder builder(filter);
    SkippedLines skipped;
    std::vector<FolderFigures> found;
    for (const auto& folder : folders) {
        FolderFigures f{folder};
        const std::string answerPath = pathIn(folder, answerRecordName);
        if (const auto text = readWhole(answerPath)) {
            f.hasAnswerRecord = true;
            readAnswerRecord(*text, answerPath, skipped, [&](const Answer& answer) {
                f.answers += builder.addAnswer(answer) ? 1 : 0;
            });
        }
        const std::string logPath = pathIn(folder, gameLogName);
        if (const auto text = readWhole(logPath)) {
            f.hasGameLog = true;
            readGameLog(*text, logPath, skipped,
                        [&](const GameRecord& game) { f.games += builder.addGame(game) ? 1 : 0; });
        }
        found.push_back(std::move(f));
    }
    return builder.finish(std::move(found), std::move(skipped));
}

bool foundAnyFile(const ClassFigures& figures) {
    for (const auto& folder : figures.folders) {
        if (folder.hasAnswerRecord || folder.hasGameLog) {
            return true;
        }
    }
    return false;
}

} // namespace zarnix::report
