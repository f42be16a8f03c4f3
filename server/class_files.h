// SPDX-License-Identifier: GPL-3.0-or-later
// A class folder as the window game keeps it: ZARNIX.SCO replaced whole
// under its lock, ZARNIX.DAT and ZARNIX.CSV appended to under theirs. The
// score file is kept by compare-and-swap on a version of its bytes; a row
// comes with the id its device gave it and is stored once, on disk
// (fdatasync) before it is acknowledged, many rows to a sync.
#pragma once

#include "platform/files.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace zarnix::server {

inline constexpr std::size_t scoreFileBytes = 1200;
inline constexpr const char* noScoreFile = "none";

enum class Outcome { stored, duplicate, clash, diskFull, failed };

// The version of a score file's bytes: "none" for a missing or empty file.
std::string scoreVersion(std::span<const std::uint8_t> bytes);

struct ScoreFile {
    std::vector<std::uint8_t> bytes; // empty: no file yet
    std::string version;
    std::string error; // why it could not be read; empty when it could
};

struct ScoreWrite {
    Outcome outcome = Outcome::failed;
    ScoreFile now; // the file as it stands after the write or the clash
    std::string error;
};

enum class RowFile { answers, games }; // ZARNIX.CSV, ZARNIX.DAT

struct RowId {
    std::string device; // 8 to 64 letters, digits, - or _
    std::uint64_t sequence = 0;
};

struct RowWrite {
    Outcome outcome = Outcome::failed;
    std::string error;
};

class RowAppender;

class ClassFiles {
  public:
    // `disk`: for tests, a disk that holds only so many bytes more.
    explicit ClassFiles(std::string folder, DiskSpace disk = {});
    ~ClassFiles();
    ClassFiles(const ClassFiles&) = delete;
    ClassFiles& operator=(const ClassFiles&) = delete;

    const std::string& folder() const { return folder_; }
    std::string pathOf(RowFile file) const;
    std::string scorePath() const;

    ScoreFile readScore() const;
    // Replaces ZARNIX.SCO with `bytes` when it still has the version `expected`.
    ScoreWrite replaceScore(std::span<const std::uint8_t> bytes, std::string_view expected);
    // `head` goes first when the file is empty; `record` is one whole row.
    RowWrite appendRow(RowFile file, const RowId& id, std::string_view head,
                       std::string_view record);

  private:
    std::string folder_;
    DiskSpace disk_;
    std::mutex scoreLock_;
    std::unique_ptr<RowAppender> answers_;
    std::unique_ptr<RowAppender> games_;
};

} // namespace zarnix::server
