// SPDX-License-Identifier: GPL-3.0-or-later
// zarnix-sim's event log read back: one Event a line, its virtual time in
// hundredths, its kind and its fields.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zarnix::test_support {

struct Event {
    std::int64_t time = 0;
    std::string kind;
    std::vector<std::string> fields;
    const std::string& field(size_t i) const {
        static const std::string none;
        return i < fields.size() ? fields[i] : none;
    }
};

inline std::vector<Event> readLog(const std::filesystem::path& path) {
    std::vector<Event> events;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> parts;
        std::stringstream stream(line);
        std::string part;
        while (std::getline(stream, part, '\t')) {
            parts.push_back(part);
        }
        if (parts.size() < 2) {
            continue;
        }
        Event e;
        e.time = std::stoll(parts[0]);
        e.kind = parts[1];
        e.fields.assign(parts.begin() + 2, parts.end());
        events.push_back(std::move(e));
    }
    return events;
}

// The events of one kind, in the order of the log.
inline std::vector<Event> eventsOf(const std::vector<Event>& events, const std::string& kind) {
    std::vector<Event> found;
    for (const Event& e : events) {
        if (e.kind == kind) {
            found.push_back(e);
        }
    }
    return found;
}

} // namespace zarnix::test_support
