// SPDX-License-Identifier: GPL-3.0-or-later
// A machine with nothing attached: a clock that jumps to the end of every
// wait, no keys, no window, no loudspeaker and a fixed start date. The
// artwork generator draws on it; tests and benchmarks build on it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/backend.h"

namespace zarnix {

class VirtualBackend : public Backend {
  public:
    std::int64_t nowMicros() override { return now; }
    void sleepUntil(Kit& /*kit*/, std::int64_t micros) override { now = std::max(now, micros); }
    void pumpEvents(Kit& /*kit*/) override {}
    void present(const ScreenView& /*screen*/) override {}
    void audioTone(double /*frequency*/, std::int64_t /*startMicros*/,
                   std::int64_t /*soundMicros*/) override {}
    void audioStop() override {}
    std::int64_t localEpochSecondsAtStart() override { return epochSeconds; }
    int utcOffsetSecondsAtStart() override { return utcOffsetSeconds; }
    std::uint32_t randomSeed() override { return seed; }
    std::string executablePath() override { return executable; }

    std::int64_t now = 0;
    std::int64_t epochSeconds = 0; // local time at the start, seconds since 1970
    int utcOffsetSeconds = 0;      // of that local time
    std::uint32_t seed = 1;
    std::string executable;
};

} // namespace zarnix
