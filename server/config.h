// SPDX-License-Identifier: GPL-3.0-or-later
// The server's configuration: where it listens, the web build it serves,
// the teachers' password file and the classes, each with its folder, its
// unguessable address and the teachers who may see its report.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zarnix::server {

// A class address is /c/<code>/; a code is this long at least, of
// letters, digits, '-' and '_'.
inline constexpr std::size_t shortestClassCode = 16;
inline constexpr std::size_t longestClassCode = 64;

struct ClassEntry {
    std::string name;   // as the teacher's pages show it and address it
    std::string code;   // the class address's secret part
    std::string folder; // ZARNIX.SCO, ZARNIX.DAT, ZARNIX.CSV
    std::vector<std::string> teachers;
};

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string webFolder;    // empty: the installed web build
    std::string teachersFile; // name:hash lines
    std::string tlsCert;
    std::string tlsKey;
    int threads = 0; // 0: as many as the expected connections need
    std::vector<ClassEntry> classes;
};

// The configuration in `text` (from `fileName`, for messages), or the
// reason why it is wrong, with its line.
std::optional<ServerConfig> parseConfig(std::string_view text, std::string_view fileName,
                                        std::string& error);

bool isClassCode(std::string_view code);
bool isClassName(std::string_view name);
bool isTeacherName(std::string_view name);

// "HOST:PORT" (or "[v6]:PORT") into the config; false when it is not one.
bool parseListen(std::string_view text, ServerConfig& config);

} // namespace zarnix::server
