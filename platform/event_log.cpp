// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/event_log.h"

#include "platform/backend.h"
#include "platform/key_names.h"
#include "platform/kit.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zarnix {

namespace {

// Turns what happens in the kit into text lines, each a time in hundredths of a second followed by
// fields set apart by tabs. The event methods build their fields and pass them to line, which
// first writes the notes that have come due. Notes can be announced before they sound, so they
// wait in pendingNotes_, sorted by start, and the log stays in order of time. Two flags keep the
// idle line from repeating and hold it back until the display is current.
constexpr std::int64_t microsPerHundredth = 10'000;

// Every part gets a tab in front, so the result can follow the time stamp directly: "key" and "a"
// at 1,239,999 microseconds become 123, tab, key, tab, a. Free text must be escaped first, or a
// tab in it would start a new field.
std::string fields(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& part : parts) {
        out += '\t';
        out += part;
    }
    return out;
}

std::string num(long long n) {
    return std::to_string(n);
}

std::string rounded(double value) {
    return std::to_string(std::llround(value));
}

std::string stamped(std::int64_t micros, const std::string& fields) {
    return std::to_string(micros / microsPerHundredth) + fields;
}

} // namespace

std::string escapeLogText(std::string_view s) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (const char ch : s) {
        // A plain char may be signed; without the cast a byte such as 0x82 would give a negative
        // index into hex.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            // Doubling the backslash keeps a real one apart from the start of an escape.
            out += "\\\\";
        } else if (c < 32 || c > 126) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

EventLog::EventLog(std::function<std::int64_t()> now, LineWriter write)
    : now_(std::move(now)), write_(std::move(write)) {}

// A null file leaves the writer empty, which turns writing off. The log does not own the file, so
// it must stay open as long as the log writes.
EventLog::EventLog(std::function<std::int64_t()> now, std::FILE* out)
    : EventLog(
          std::move(now), out == nullptr ? LineWriter() : [out](std::string_view line) {
              std::fwrite(line.data(), 1, line.size(), out);
              std::fputc('\n', out);
          }) {}

void EventLog::text(int x, int y, int colour, int font, std::string_view s) {
    line(fields({"text", num(x), num(y), num(colour), num(font), escapeLogText(s)}));
    // The watcher gets the text unescaped, and also when nothing is being written.
    if (watcher_) {
        watcher_(s);
    }
}

void EventLog::textScreen(int row, int column, int fg, int bg, std::string_view s) {
    line(fields({"tscreen", num(row), num(column), num(fg), num(bg), escapeLogText(s)}));
    if (watcher_) {
        watcher_(s);
    }
}

void EventLog::picture(int buffer, int x, int y) {
    line(fields({"picture", num(buffer), num(x), num(y)}));
}

void EventLog::key(std::string_view key) {
    line(fields({"key", escapeLogText(keyToken(key))}));
}

void EventLog::effect(int n) {
    line(fields({"effect", num(n)}));
}

void EventLog::note(double frequency, double milliseconds, std::int64_t startMicros) {
    // Without a writer nothing would ever take the notes out again, and the list would only grow.
    if (!write_) {
        return;
    }
    pendingNotes_.emplace(startMicros, fields({"note", rounded(frequency), rounded(milliseconds)}));
    writeNotesUntil(now_());
}

void EventLog::mode(bool graphics) {
    line(fields({"mode", graphics ? "graphics" : "text"}));
}

void EventLog::file(std::string_view path) {
    line(fields({"file", escapeLogText(path)}));
}

void EventLog::fileFailed(std::string_view path, std::string_view reason) {
    line(fields({"fileerror", escapeLogText(path), escapeLogText(reason)}));
}

void EventLog::notice(std::string_view text) {
    line(fields({"notice", escapeLogText(text)}));
}

void EventLog::dropNotesAfter(std::int64_t micros) {
    // upper_bound keeps a note that starts exactly at micros; only later ones go.
    pendingNotes_.erase(pendingNotes_.upper_bound(micros), pendingNotes_.end());
}

void EventLog::writeNotesUntil(std::int64_t micros) {
    while (!pendingNotes_.empty() && pendingNotes_.begin()->first <= micros) {
        auto first = pendingNotes_.begin();
        const std::int64_t start = first->first;
        const std::string text = std::move(first->second);
        pendingNotes_.erase(first);
        // Goes straight to the writer, not through line, so a note leaves the idle flags as they
        // are.
        write_(stamped(start, text));
    }
}

void EventLog::exit(int status) {
    line(fields({"exit", num(status)}));
}

void EventLog::stop() {
    line(fields({"stop"}));
}

void EventLog::shown() {
    // Read first, because writing the line below clears the flag.
    const bool idleAwaited = idleAwaited_;
    line(fields({"shown"}));
    if (idleAwaited) {
        noKey();
    }
}

// Found while the display still lags behind, the idle line waits for the
// frame that brings it up to date.
void EventLog::noKey() {
    // Repeated looks for a key give one idle line until another event is logged.
    if (!displayCurrent_ || idleLast_) {
        return;
    }
    if (!displayCurrent_()) {
        idleAwaited_ = true;
        return;
    }
    line(fields({"idle"}));
    // Set after the call, since line resets it.
    idleLast_ = true;
}

void EventLog::line(std::int64_t micros, const std::string& text) {
    if (!write_) {
        return;
    }
    // Notes that started by now must come before this event.
    writeNotesUntil(micros);
    write_(stamped(micros, text));
    idleLast_ = false;
    idleAwaited_ = false;
}

std::unique_ptr<std::FILE, int (*)(std::FILE*)> eventLogFileAsked(const char* program) {
    // Stays empty when no log is asked for or the file can't be opened; fclose runs only for an
    // open file.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nullptr, &std::fclose);
    const char* path = std::getenv("ZARNIX_EVENT_LOG");
    if (path == nullptr || *path == '\0') {
        return file;
    }
    file.reset(std::fopen(path, "w"));
    if (!file) {
        std::fprintf(stderr, "%s: cannot write the event log %s: %s\n", program, path,
                     std::strerror(errno));
        return file;
    }
    // Line buffering hands each finished line on at once, so the log can be followed while the
    // program runs.
    std::setvbuf(file.get(), nullptr, _IOLBF, 1 << 12);
    return file;
}

int runWithEventLog(Kit& kit, EventLog* log, const std::function<int(Kit&)>& program) {
    kit.setEventSink(log);
    int status = 0;
    try {
        status = program(kit);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    if (log != nullptr) {
        // Notes still in the future will not sound any more and must not appear; those already due
        // are written ahead of the exit line.
        log->dropNotesAfter(kit.backend().nowMicros());
        log->exit(status);
    }
    kit.setEventSink(nullptr);
    return status;
}

} // namespace zarnix
