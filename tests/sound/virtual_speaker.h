// SPDX-License-Identifier: GPL-3.0-or-later
// A backend on a virtual clock that only moves when the program waits,
// recording what the sound engine hands it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/kit.h"
#include "platform/virtual_backend.h"
#include "tests/support/event_recorder.h"

namespace zarnix::testing {

struct HandedTone {
    double frequency;
    std::int64_t startMicros;
    std::int64_t soundMicros;
    bool operator==(const HandedTone&) const = default;
};

class VirtualSpeaker : public VirtualBackend {
  public:
    std::vector<HandedTone> tones;
    std::vector<std::int64_t> sleeps; // the times slept until
    int stops = 0;

    void sleepUntil(Kit& kit, std::int64_t micros) override {
        sleeps.push_back(micros);
        VirtualBackend::sleepUntil(kit, micros);
    }
    void audioTone(double frequency, std::int64_t startMicros, std::int64_t soundMicros) override {
        tones.push_back({frequency, startMicros, soundMicros});
    }
    void audioStop() override { ++stops; }
};

using test_support::EventRecorder;
using test_support::LoggedNote;

} // namespace zarnix::testing
