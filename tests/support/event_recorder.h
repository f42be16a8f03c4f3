// SPDX-License-Identifier: GPL-3.0-or-later
// An event sink for tests of the kit itself: every event the kit reports,
// kept in order of kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"

namespace zarnix::test_support {

// Turns the kit's sink calls into plain values that a test can compare. A call that is kept
// appends one entry to the vector of its kind, with string views copied into owned strings. Order
// holds within one vector but not between vectors, so a text can't be placed before or after a
// picture. Nothing is cleared, so a recorder gathers over its whole life.
struct TextEvent {
    int x, y, colour, font;
    std::string text;
    bool operator==(const TextEvent&) const = default;
};
struct ScreenTextEvent {
    int row, column, fg, bg;
    std::string text;
    bool operator==(const ScreenTextEvent&) const = default;
};
struct PictureEvent {
    int buffer, x, y;
    bool operator==(const PictureEvent&) const = default;
};
// Has no operator==, unlike the other records here, so a test compares its fields one by one.
struct LoggedNote {
    double frequency;
    double milliseconds;
    std::int64_t startMicros;
};

class EventRecorder : public EventSink {
  public:
    std::vector<TextEvent> texts;
    std::vector<ScreenTextEvent> screenTexts;
    std::vector<PictureEvent> pictures;
    std::vector<LoggedNote> notes;
    std::vector<std::string> files;
    std::vector<std::string> failures; // "path: reason"

    void text(int x, int y, int colour, int font, std::string_view s) override {
        texts.push_back({x, y, colour, font, std::string(s)});
    }
    void textScreen(int row, int column, int fg, int bg, std::string_view s) override {
        screenTexts.push_back({row, column, fg, bg, std::string(s)});
    }
    void picture(int buffer, int x, int y) override { pictures.push_back({buffer, x, y}); }
    void key(std::string_view) override {}
    void effect(int) override {}
    void note(double frequency, double milliseconds, std::int64_t startMicros) override {
        notes.push_back({frequency, milliseconds, startMicros});
    }
    void mode(bool) override {}
    void file(std::string_view path) override { files.emplace_back(path); }
    // Path "A.DAT" with reason "missing" is kept as "A.DAT: missing"; this call adds nothing to
    // files.
    void fileFailed(std::string_view path, std::string_view reason) override {
        failures.push_back(std::string(path) + ": " + std::string(reason));
    }
};

} // namespace zarnix::test_support
