// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/config.h"

#include <algorithm>
#include <charconv>

namespace zarnix::server {

namespace {

// The result is a view into the caller's text, so it lasts only as long as that buffer. '\r' is in
// the set so that files with CRLF line ends parse like others. Text of blanks alone gives an empty
// view.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

bool isWord(std::string_view text, std::size_t longest) {
    return !text.empty() && text.size() <= longest &&
           std::all_of(text.begin(), text.end(), isWordChar);
}

// For "ann, ,bob," this yields "ann" and "bob": empty items are dropped, wherever they stand.
// Without a further comma, substr(0, npos) takes the rest and the loop ends.
std::vector<std::string> listOf(std::string_view text) {
    std::vector<std::string> items;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = trim(text.substr(0, comma));
        if (!item.empty()) {
            items.emplace_back(item);
        }
        text = comma == std::string_view::npos ? "" : text.substr(comma + 1);
    }
    return items;
}

// from_chars accepts neither a leading blank nor a plus sign, and the test of `end` refuses
// trailing text such as "80x". `value` can already hold an out-of-range number when this returns
// false, so a caller must not use it then.
bool parseNumber(std::string_view text, int& value, int lowest, int highest) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= lowest &&
           value <= highest;
}

// One "key = value" of the top of the file.
bool setServerKey(ServerConfig& config, std::string_view key, std::string_view value,
                  std::string& error) {
    if (key == "listen") {
        if (!parseListen(value, config)) {
            error = "listen wants HOST:PORT";
            return false;
        }
    } else if (key == "web") {
        config.webFolder = value;
    } else if (key == "teachers") {
        config.teachersFile = value;
    } else if (key == "tls-cert") {
        config.tlsCert = value;
    } else if (key == "tls-key") {
        config.tlsKey = value;
    } else if (key == "threads") {
        if (!parseNumber(value, config.threads, 1, 4096)) {
            error = "threads wants a number from 1 to 4096";
            return false;
        }
    } else {
        error = "unknown setting " + std::string(key);
        return false;
    }
    return true;
}

bool setClassKey(ClassEntry& entry, std::string_view key, std::string_view value,
                 std::string& error) {
    if (key == "code") {
        if (!isClassCode(value)) {
            error = "a class code is 16 to 64 letters, digits, - or _";
            return false;
        }
        entry.code = value;
    } else if (key == "folder") {
        if (!value.starts_with('/')) {
            error = "a class folder is an absolute path";
            return false;
        }
        entry.folder = value;
    } else if (key == "teachers") {
        // The list is assigned, not extended: a second "teachers" line in the same class replaces
        // the first. The names are checked for their form only, not against the teachers file.
        entry.teachers = listOf(value);
        for (const auto& name : entry.teachers) {
            if (!isTeacherName(name)) {
                error = "no such teacher name: " + name;
                return false;
            }
        }
    } else {
        error = "unknown class setting " + std::string(key);
        return false;
    }
    return true;
}

// Runs after the whole text is read, because the keys of a class may come in any order and a
// missing one shows only at the end.
bool checkClasses(const ServerConfig& config, std::string& error) {
    for (std::size_t i = 0; i < config.classes.size(); ++i) {
        const ClassEntry& c = config.classes[i];
        if (c.code.empty() || c.folder.empty()) {
            error = "class " + c.name + " needs a code and a folder";
            return false;
        }
        // Comparing with earlier entries only meets each pair once, and the message names the
        // later of the two.
        for (std::size_t j = 0; j < i; ++j) {
            if (config.classes[j].name == c.name || config.classes[j].code == c.code) {
                error = "class " + c.name + " repeats the name or code of another";
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool isClassCode(std::string_view code) {
    return code.size() >= shortestClassCode && isWord(code, longestClassCode);
}

bool isClassName(std::string_view name) {
    return isWord(name, 40);
}

bool isTeacherName(std::string_view name) {
    return isWord(name, 40);
}

// Splits at the last colon because an IPv6 host has colons of its own: "[::1]:8080" becomes
// "[::1]" and "8080", and the host is stored as "::1" without brackets. The config is written only
// after both parts have passed, so a refused text leaves it as it was.
bool parseListen(std::string_view text, ServerConfig& config) {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    std::string_view host = text.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']')) {
        host = host.substr(1, host.size() - 2);
    }
    int port = 0;
    // The host can be empty here although the colon was not first: "[]:80" loses its brackets and
    // leaves nothing. Port 0 passes, and serve() then binds any free port.
    if (host.empty() || !parseNumber(text.substr(colon + 1), port, 0, 65535)) {
        return false;
    }
    config.host = host;
    config.port = port;
    return true;
}

std::optional<ServerConfig> parseConfig(std::string_view text, std::string_view fileName,
                                        std::string& error) {
    ServerConfig config;
    // Null while the top of the file is read; after the first [class NAME] it points at the newest
    // entry, and there is no way back to the server's keys. push_back may move the entries, so the
    // pointer must be taken anew after each one.
    ClassEntry* current = nullptr;
    // The count is raised in the loop header, so rows skipped by `continue` are counted too and
    // messages give the true line.
    for (long line = 1; !text.empty(); ++line) {
        const auto end = text.find('\n');
        std::string_view row = trim(text.substr(0, end));
        text = end == std::string_view::npos ? "" : text.substr(end + 1);
        const auto where = [&] {
            return std::string(fileName) + ":" + std::to_string(line) + ": ";
        };
        // '#' starts a comment only at the beginning of a row; within a value it is kept.
        if (row.empty() || row.starts_with('#')) {
            continue;
        }
        if (row.starts_with("[class ") && row.ends_with(']')) {
            // The 8 is the 7 characters of "[class " plus the closing bracket: "[class demo]" has
            // 12, so 4 are taken from position 7. "[class ]" gives an empty name, which
            // isClassName refuses.
            const std::string_view name = trim(row.substr(7, row.size() - 8));
            if (!isClassName(name)) {
                error = where() + "a class name is letters, digits, - or _";
                return std::nullopt;
            }
            config.classes.push_back({std::string(name), "", "", {}});
            current = &config.classes.back();
            continue;
        }
        // Splitting at the first '=' lets a value contain more of them.
        const auto equals = row.find('=');
        if (equals == std::string_view::npos) {
            error = where() + "not a setting (key = value) nor [class NAME]";
            return std::nullopt;
        }
        const std::string_view key = trim(row.substr(0, equals));
        const std::string_view value = trim(row.substr(equals + 1));
        std::string why;
        // The section decides what a key means: "teachers" is a file at the top and a list of
        // names inside a class.
        if (current ? !setClassKey(*current, key, value, why)
                    : !setServerKey(config, key, value, why)) {
            error = where() + why;
            return std::nullopt;
        }
    }
    if (!checkClasses(config, error)) {
        error = std::string(fileName) + ": " + error;
        return std::nullopt;
    }
    return config;
}

} // namespace zarnix::server
