// The event log of zarnix-sim: one event a line, fields separated by tabs,
// the virtual time in hundredths first. Notes are announced when they are
// queued, with a start that may lie ahead; they are held back and written
// once the clock reaches their start, so the lines stay in time order.
#pragma once

#include "platform/events.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zarnix::sim {

// A string as the log writes it: a tab as \t, a backslash as \\, other
// characters below 32 or above 126 as \xHH.
std::string escapeLogText(std::string_view s);

class EventLog : public EventSink {
  public:
    // `now` reads the virtual clock; `out` may be null (no log file, but
    // the drawn strings still reach the text watcher).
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

  private:
    void line(std::int64_t micros, const std::string& fields);
    void line(const std::string& fields) { line(now_(), fields); }

    std::function<std::int64_t()> now_;
    std::FILE* out_;
    std::function<void(std::string_view)> watcher_;
    std::multimap<std::int64_t, std::string> pendingNotes_; // by start
};

} // namespace zarnix::sim
