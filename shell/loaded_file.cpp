// SPDX-License-Identifier: GPL-3.0-or-later
// Files a player brings from elsewhere to put in place of the game's own
// (the web page's Files panel): each must be what the game would read or
// write under that name.
#include "shell/run_zarnix.h"

#include "records/answer_record.h"
#include "records/database_log.h"
#include "records/score_image.h"

#include <string>

namespace zarnix {

namespace {

bool beginsWith(std::span<const std::uint8_t> bytes, std::string_view head) {
    return bytes.size() >= head.size() &&
           std::string_view(reinterpret_cast<const char*>(bytes.data()), head.size()) == head;
}

std::string whyNotAnswerRecord(std::span<const std::uint8_t> bytes) {
    return beginsWith(bytes, answerHeader()) ? ""
                                             : "it does not begin with the answer record's header";
}

std::string whyNotGameLog(std::span<const std::uint8_t> bytes) {
    return beginsWith(bytes, databaseHead()) ? "" : "it does not begin with the game log's head";
}

std::string whyNotScoreFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != scoreFileSize) {
        return "a score file has " + std::to_string(scoreFileSize) + " bytes, this one " +
               std::to_string(bytes.size());
    }
    return parseScoreFile(bytes) ? "" : "its names or scores are damaged";
}

} // namespace

std::string whyNotUsableAs(std::string_view fileName, std::span<const std::uint8_t> bytes) {
    if (fileName == "ZARNIX.SCO") {
        return whyNotScoreFile(bytes);
    }
    if (fileName == "ZARNIX.CSV") {
        return whyNotAnswerRecord(bytes);
    }
    if (fileName == "ZARNIX.DAT") {
        return whyNotGameLog(bytes);
    }
    return "the game has no file of that name to load";
}

} // namespace zarnix
