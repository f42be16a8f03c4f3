// SPDX-License-Identifier: GPL-3.0-or-later
// Observer of what the program does, for zarnix-sim's event log and for
// scripts that wait for a text. The SDL build runs without one.
#pragma once

#include <cstdint>
#include <string_view>

namespace zarnix {

class EventSink {
  public:
    virtual ~EventSink() = default;
    // A string drawn in graphics mode, (x, y) its top-left pixel as drawn;
    // font 1..3, or 0 for the built-in character set of printText.
    virtual void text(int x, int y, int colour, int font, std::string_view s) = 0;
    // A print on the 80 x 25 text screen (row and column from 1).
    virtual void textScreen(int row, int column, int fg, int bg, std::string_view s) = 0;
    virtual void picture(int buffer, int x, int y) = 0;
    virtual void key(std::string_view key) = 0; // a key taken from the buffer
    virtual void noKey() {}                     // the buffer looked at, empty
    virtual void effect(int n) = 0;             // a playEffect that plays
    // A note or tone that sounds from `startMicros` (0 Hz for a rest).
    virtual void note(double frequency, double milliseconds, std::int64_t startMicros) = 0;
    virtual void mode(bool graphics) = 0;
    virtual void file(std::string_view path) = 0; // a file written and closed
    // A file that could not be written, and why.
    virtual void fileFailed(std::string_view path, std::string_view reason) {
        (void)path;
        (void)reason;
    }
    // A word to the player in the window's title.
    virtual void notice(std::string_view text) { (void)text; }
};

} // namespace zarnix
