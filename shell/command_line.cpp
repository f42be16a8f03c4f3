// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the game: options found anywhere in the upper-cased
// line, the /\ folder kept as typed.
#include "core/shell_state.h"
#include "platform/upper_case.h"
#include "shell/startup.h"

#include <string>

namespace zarnix {

namespace {

// Turns the command line into settings. applyCommandLine first takes the data folder from
// dataDirFromCommandLine, builds the three file paths on it and then sets a field for each option
// found. Options are plain substring searches, so they need no order and no spaces between them,
// and an absent one leaves its field as it was.
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

std::string dataDirFromCommandLine(std::string_view commandLine) {
    const std::string upper = upperCase(commandLine);
    const size_t slash = upper.find("/\\");
    if (slash == std::string::npos) {
        return "";
    }
    // The copy starts at the backslash, so dir is never empty, not even at back() below. "/\Kids
    // /N" goes through "\Kids /N", "\Kids " and "\Kids" to "\Kids\"; a lone "\" counts as no
    // folder.
    std::string dir(commandLine.substr(slash + 1));
    if (const size_t next = dir.find('/'); next != std::string::npos) {
        dir.erase(next);
    }
    while (!dir.empty() && dir.back() == ' ') {
        dir.pop_back();
    }
    if (dir.find_first_of(" \t") != std::string::npos) {
        return "";
    }
    if (dir.back() != '\\') {
        dir.push_back('\\');
    }
    return dir == "\\" ? "" : dir;
}

void applyCommandLine(Config& config, std::string_view commandLine) {
    const std::string upper = upperCase(commandLine);
    config.dataDir = dataDirFromCommandLine(commandLine);
    config.scoreFilePath = config.dataDir + "ZARNIX.SCO";
    config.databaseFilePath = config.dataDir + "ZARNIX.DAT";
    config.answerFilePath = config.dataDir + "ZARNIX.CSV";
    if (contains(upper, "/R")) {
        config.robotsOn = false;
    }
    if (contains(upper, "/N")) {
        config.soundOn = false;
    }
    if (contains(upper, "/T")) {
        config.takeTurns = true;
    }
    if (contains(upper, "/D")) {
        config.databaseOn = true;
    }
    if (contains(upper, "/CGA")) {
        config.adapterKind = AdapterKind::cga;
    }
    if (contains(upper, "/SD")) {
        config.noCrashFlash = true;
    }
    if (contains(upper, "/P")) {
        config.practiseOn = true;
    }
}

} // namespace zarnix
