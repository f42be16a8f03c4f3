// A fresh Program on a virtual-clock machine whose keyboard is fed by the
// test: keys at given times, keys typed when a text has been drawn, and a
// stop (TestStop thrown out of the next wait) when a text has been drawn.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/kit.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace zarnix::testing {

// Thrown out of a wait to end a scenario that would otherwise go on.
struct TestStop {};

struct DrawnText {
    std::int64_t micros;
    int x, y, colour;
    std::string text;
};

struct Tone {
    double frequency;
    std::int64_t start, length;
};

// Plays both the hardware and the listener for events. Time passes only when the program waits, so
// hours can run in moments. Text the program draws is recorded and matched against the triggers; a
// match queues a key or asks for a stop, and the next wait acts on it. Keys reach the program
// through the kit.
class ScriptedMachine : public Backend, public EventSink {
  public:
    // ---- what the test sets up ----
    void keyAt(double hundredths, std::string key) {
        // One hundredth of a second is 10000 microseconds, so keyAt(150, ...) is due at 1,500,000.
        const auto at = static_cast<std::int64_t>(hundredths * 10000);
        timedKeys.push_back({at, std::move(key)});
        // Delivery looks only at the front of the queue, so it must stay in time order. The stable
        // sort keeps keys with equal times in the order they were added.
        std::stable_sort(timedKeys.begin(), timedKeys.end(),
                         [](const TimedKey& a, const TimedKey& b) { return a.micros < b.micros; });
    }
    // Types `key` `delay` hundredths after the `nth` drawing of a text holding `needle`.
    void keyOnText(std::string needle, std::string key, int delay = 0, int nth = 1) {
        triggers.push_back({std::move(needle), std::move(key), delay, nth, 0, false});
    }
    void stopOnText(std::string needle, int nth = 1) {
        triggers.push_back({std::move(needle), "", 0, nth, 0, true});
    }
    void stopAfter(double hundredths) {
        stopMicros = static_cast<std::int64_t>(hundredths * 10000);
    }

    // ---- what the test reads back ----
    int countTexts(const std::string& needle) const {
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const DrawnText& t) {
            return t.text.find(needle) != std::string::npos;
        }));
    }
    bool drew(const std::string& needle) const { return countTexts(needle) > 0; }
    // The pointer leads into `texts` and may dangle once another text is drawn.
    const DrawnText* lastText(const std::string& needle) const {
        for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
            if (it->text.find(needle) != std::string::npos) {
                return &*it;
            }
        }
        return nullptr;
    }
    double hundredths() const { return static_cast<double>(now) / 10000.0; }

    struct PutPicture {
        int buffer, x, y;
    };

    std::vector<DrawnText> texts;
    std::vector<PutPicture> pictures;
    std::function<void()> onWait; // called before every wait
    std::vector<std::string> keysTaken;
    std::vector<int> effects;
    std::vector<Tone> tones;

    // ---- Backend ----
    std::int64_t nowMicros() override { return now; }
    void sleepUntil(Kit& kit, std::int64_t micros) override {
        // The stop comes before the hook and any keys of this wait. The time limit is compared
        // with the wait's target, so a wait that would pass it throws without moving the clock.
        // Clearing the flag lets a test carry on with the machine after catching the stop.
        if (stopPending || micros > stopMicros) {
            stopPending = false;
            throw TestStop{};
        }
        // The hook runs before delivery, so a key it adds with keyAt can still arrive during this
        // wait.
        if (onWait) {
            onWait();
        }
        deliver(kit, micros);
        // A target already in the past must not turn the clock back.
        now = std::max(now, micros);
    }
    // Hands over the keys already due without moving the clock.
    void pumpEvents(Kit& kit) override { deliver(kit, now); }
    void present(const ScreenView&) override {}
    void audioTone(double frequency, std::int64_t start, std::int64_t length) override {
        tones.push_back({frequency, start, length});
    }
    void audioStop() override {}
    // A constant start time and seed keep runs repeatable.
    std::int64_t localEpochSecondsAtStart() override { return 946720800; }
    std::uint32_t randomSeed() override { return 1; }
    std::string executablePath() override { return ""; }

    // ---- EventSink ----
    void text(int x, int y, int colour, int, std::string_view s) override {
        texts.push_back({now, x, y, colour, std::string(s)});
        for (Trigger& t : triggers) {
            // A trigger is spent once it has counted its nth match. A drawing counts once, even if
            // the needle occurs in it twice.
            if (t.seen >= t.nth || std::string_view(s).find(t.needle) == std::string_view::npos) {
                continue;
            }
            if (++t.seen == t.nth) {
                if (t.stop) {
                    // Only a flag is set here, so the drawing code finishes normally and the throw
                    // comes out of the next wait.
                    stopPending = true;
                } else {
                    // Added at the front, the key goes ahead of those already queued for the same
                    // moment after the stable sort. With the clock at 20000 and a delay of 5 it is
                    // due at 70000.
                    timedKeys.push_front({now + t.delay * 10000, t.key});
                    std::stable_sort(
                        timedKeys.begin(), timedKeys.end(),
                        [](const TimedKey& a, const TimedKey& b) { return a.micros < b.micros; });
                }
            }
        }
    }
    void textScreen(int, int, int, int, std::string_view) override {}
    void picture(int buffer, int x, int y) override { pictures.push_back({buffer, x, y}); }
    void key(std::string_view k) override { keysTaken.emplace_back(k); }
    void effect(int n) override { effects.push_back(n); }
    void note(double, double, std::int64_t) override {}
    void mode(bool) override {}
    void file(std::string_view) override {}

  private:
    struct TimedKey {
        std::int64_t micros;
        std::string key;
    };
    struct Trigger {
        std::string needle, key;
        int delay, nth, seen;
        bool stop;
    };
    void deliver(Kit& kit, std::int64_t until) {
        while (!timedKeys.empty() && timedKeys.front().micros <= until) {
            // The clock steps to the key's own time before the push, so several keys in one long
            // wait arrive at different moments. A key that is overdue arrives at the present time.
            now = std::max(now, timedKeys.front().micros);
            kit.pushKey(timedKeys.front().key);
            timedKeys.pop_front();
        }
    }

    std::int64_t now = 0;
    std::int64_t stopMicros = 360000LL * 10000; // one virtual hour
    bool stopPending = false;
    std::deque<TimedKey> timedKeys;
    std::vector<Trigger> triggers;
};

// The codes are built from character lists because a string literal would end at its leading zero.
inline const std::string upKeyCode{'\0', 'H'};
inline const std::string downKeyCode{'\0', 'P'};
inline const std::string leftKeyCode{'\0', 'K'};
inline const std::string rightKeyCode{'\0', 'M'};
inline const std::string homeKeyCode{'\0', 'G'};
inline const std::string endKeyCode{'\0', 'O'};
inline const std::string pgUpKeyCode{'\0', 'I'};
inline const std::string pgDnKeyCode{'\0', 'Q'};

// A Program with its tables set up, on a ScriptedMachine.
class MachineTest : public ::testing::Test {
  protected:
    MachineTest() : kit(machine), program(kit) {
        kit.setEventSink(&machine);
        setUpTables(program);
        // Seeding comes last, so each test starts from the same random sequence whatever the
        // set-up above does.
        program.random.seed(12345);
    }

    // The order of these members matters: the kit is built on the machine and the program on the
    // kit, and they are destroyed in reverse.
    ScriptedMachine machine;
    Kit kit;
    Program program;
};

} // namespace zarnix::testing
