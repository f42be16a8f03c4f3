// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's clock in the page. Scripts that drive the page may ask for it
// to run a whole number of times as fast as the browser's (`?clock=N` in
// the address): the program then sees every second pass in 1/N of one,
// waits 1/N as long and sounds its tones 1/N as long, and does all else as
// at its own pace. Off (1) unless asked.
#pragma once

#include <cstdint>
#include <string_view>

namespace zarnix {

constexpr int fastestClockRate = 8;

// The rate `asked` names: a whole number from 1 to fastestClockRate; any
// other text (none, 0, 9, 2.5, a word) leaves the clock at its own pace.
int clockRateAsked(std::string_view asked);

class WebClock {
  public:
    explicit WebClock(int rate) : rate_(rate) {}
    int rate() const { return rate_; }
    // The kit's time after `realMillis` of the browser's.
    std::int64_t kitMicros(double realMillis) const {
        return static_cast<std::int64_t>(realMillis * 1000.0 * rate_);
    }
    // The browser's milliseconds that `kitMicros` of the kit's time take.
    double realMillis(std::int64_t kitMicros) const {
        return static_cast<double>(kitMicros) / 1000.0 / rate_;
    }

  private:
    int rate_;
};

} // namespace zarnix
