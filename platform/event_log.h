// SPDX-License-Identifier: GPL-3.0-or-later
// The event log: one event a line, fields separated by tabs, the time in
// hundredths first. zarnix-sim writes it on its virtual clock; the window
// and the page, when asked, on the real one, with a `shown` line for every
// frame they put on the display. Notes are announced when they are queued,
// with a start that may lie ahead; they are held back and written once the
// clock reaches their start, so the lines stay in time order.
#pragma once

#include "platform/events.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zarnix {

class Kit;

// A string as the log writes it: a tab as \t, a backslash as \\, other
// characters below 32 or above 126 as \xHH.
std::string escapeLogText(std::string_view s);

class EventLog : public EventSink {
  public:
    // One line, without its line end.
    using LineWriter = std::function<void(std::string_view line)>;

    // `now` reads the clock; `write` may be empty (no log, but the drawn
    // strings still reach the text watcher).
    EventLog(std::function<std::int64_t()> now, LineWriter write);
    // The lines into `out`, each ended by a line feed; null: no log.
    EventLog(std::function<std::int64_t()> now, std::FILE* out);

    // Called with every string drawn, graphics or text mode.
    void watchText(std::function<void(std::string_view)> watcher) { watcher_ = std::move(watcher); }

    void text(int x, int y, int colour, int font, std::string_view s) override;
    void textScreen(int row, int column, int fg, int bg, std::string_view s) override;
    void picture(int buffer, int x, int y) override;
    void key(std::string_view key) override;
    void effect(int n) override;
    void note(double frequency, double milliseconds, std::int64_t startMicros) override;
    void mode(bool graphics) override;
    void file(std::string_view path) override;
    void fileFailed(std::string_view path, std::string_view reason) override;
    void notice(std::string_view text) override;

    // Notes that have not started by now never sound.
    void dropNotesAfter(std::int64_t micros);
    // Writes the notes that have started by `micros`.
    void writeNotesUntil(std::int64_t micros);
    void exit(int status);
    void stop();
    // A frame put on the display: it shows everything drawn before this line.
    void shown();
    // Logs, as the window and the page do, an `idle` line when the program
    // finds no key waiting while `displayCurrent` says the display shows
    // all it drew, once after each other line: from then on it takes the
    // next key typed, and the display shows what it drew before.
    void alsoLogIdle(std::function<bool()> displayCurrent) {
        displayCurrent_ = std::move(displayCurrent);
    }
    void noKey() override;

  private:
    void line(std::int64_t micros, const std::string& fields);
    void line(const std::string& fields) { line(now_(), fields); }

    std::function<std::int64_t()> now_;
    LineWriter write_;
    std::function<void(std::string_view)> watcher_;
    std::multimap<std::int64_t, std::string> pendingNotes_; // by start
    std::function<bool()> displayCurrent_;                  // none: no idle lines
    bool idleLast_ = false;                                 // the last line written is `idle`
    bool idleAwaited_ = false;                              // no key found, the display behind
};

// The log file a real-time run was asked for by the environment variable
// ZARNIX_EVENT_LOG, each line written as it happens; none when not asked
// for, or with a line on standard error when it cannot be written.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> eventLogFileAsked(const char* program);

// Runs `program` on `kit` with `log` (none: no log) as its event sink; the
// log's last line is the exit status, also for a ProgramExit.
int runWithEventLog(Kit& kit, EventLog* log, const std::function<int(Kit&)>& program);

} // namespace zarnix
