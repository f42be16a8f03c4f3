// A backend on a virtual clock that only moves when the program waits, and an
// event sink, both recording what the sound engine hands them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/kit.h"
#include "platform/virtual_backend.h"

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

struct LoggedNote {
    double frequency;
    double milliseconds;
    std::int64_t startMicros;
};

class NoteLog : public EventSink {
  public:
    std::vector<LoggedNote> notes;

    void text(int, int, int, int, std::string_view) override {}
    void textScreen(int, int, int, int, std::string_view) override {}
    void picture(int, int, int) override {}
    void key(std::string_view) override {}
    void effect(int) override {}
    void note(double frequency, double milliseconds, std::int64_t startMicros) override {
        notes.push_back({frequency, milliseconds, startMicros});
    }
    void mode(bool) override {}
    void file(std::string_view) override {}
};

} // namespace zarnix::testing
