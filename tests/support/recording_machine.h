// SPDX-License-Identifier: GPL-3.0-or-later
// A virtual-clock machine for tests of the program above the kit. Its
// keyboard is fed by the test (keys at given times, keys typed when a text
// has been drawn) and it can stop a scenario (TestStop thrown out of the
// next wait); it records the texts, pictures, effects, tones and keys the
// program produced.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/kit.h"

namespace zarnix::test_support {

// Thrown out of a wait to end a scenario that would otherwise go on.
struct TestStop {};

// A text drawn on the graphics screen (x, y in pixels) or printed on the
// text screen (x the column, y the row).
struct DrawnText {
    std::int64_t micros;
    int x, y, colour;
    std::string text;
};

struct PlacedPicture {
    int buffer, x, y;
    bool operator==(const PlacedPicture&) const = default;
};

struct Tone {
    double frequency;
    std::int64_t start, length;
};

class RecordingMachine : public Backend, public EventSink {
  public:
    // ---- what the test sets up ----
    void keyAt(double hundredths, std::string key) {
        timedKeys.push_back({microsOf(hundredths), std::move(key)});
        sortKeys();
    }
    // Types `key` `delay` hundredths after the `nth` drawing of a text holding `needle`.
    void keyOnText(std::string needle, std::string key, int delay = 0, int nth = 1) {
        triggers.push_back({std::move(needle), std::move(key), delay, nth, 0, false});
    }
    void stopOnText(std::string needle, int nth = 1) {
        triggers.push_back({std::move(needle), "", 0, nth, 0, true});
    }
    void stopAfter(double hundredths) { stopMicros = microsOf(hundredths); }
    // Called before every wait with its length in microseconds; a test may
    // look at the screen there, or throw to end the screen under test.
    std::function<void(Kit&, std::int64_t)> onWait;

    // ---- what the test reads back ----
    int countTexts(const std::string& needle) const {
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const DrawnText& t) {
            return t.text.find(needle) != std::string::npos;
        }));
    }
    bool drew(const std::string& needle) const { return countTexts(needle) > 0; }
    const DrawnText* lastText(const std::string& needle) const {
        for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
            if (it->text.find(needle) != std::string::npos) {
                return &*it;
            }
        }
        return nullptr;
    }
    double hundredths() const { return static_cast<double>(now) / 10000.0; }

    std::vector<DrawnText> texts;
    std::vector<DrawnText> textPrints;
    std::vector<PlacedPicture> pictures;
    std::vector<std::string> keysTaken;
    std::vector<int> effects;
    std::vector<Tone> tones;
    std::vector<std::string> notices;
    std::string title; // what the window's title would add

    // ---- Backend ----
    std::int64_t nowMicros() override { return now; }
    void sleepUntil(Kit& kit, std::int64_t micros) override {
        if (stopPending || micros > stopMicros) {
            stopPending = false;
            throw TestStop{};
        }
        if (onWait) {
            onWait(kit, micros - now);
        }
        deliver(kit, micros);
        now = std::max(now, micros);
    }
    void pumpEvents(Kit& kit) override { deliver(kit, now); }
    void present(const ScreenView&) override {}
    void audioTone(double frequency, std::int64_t start, std::int64_t length) override {
        tones.push_back({frequency, start, length});
    }
    void audioStop() override {}
    std::int64_t localEpochSecondsAtStart() override { return 946720800; }
    int utcOffsetSecondsAtStart() override { return 0; }
    std::uint32_t randomSeed() override { return 1; }
    std::string executablePath() override { return ""; }
    void showFileProblem(const std::string& problem) override { title = problem; }

    // ---- EventSink ----
    void text(int x, int y, int colour, int, std::string_view s) override {
        texts.push_back({now, x, y, colour, std::string(s)});
        fireTriggers(s);
    }
    void textScreen(int row, int column, int, int, std::string_view s) override {
        textPrints.push_back({now, column, row, 0, std::string(s)});
    }
    void picture(int buffer, int x, int y) override { pictures.push_back({buffer, x, y}); }
    void key(std::string_view k) override { keysTaken.emplace_back(k); }
    void effect(int n) override { effects.push_back(n); }
    void note(double, double, std::int64_t) override {}
    void mode(bool) override {}
    void file(std::string_view) override {}
    void notice(std::string_view s) override { notices.emplace_back(s); }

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

    static std::int64_t microsOf(double hundredths) {
        return static_cast<std::int64_t>(hundredths * 10000);
    }
    void sortKeys() {
        std::stable_sort(timedKeys.begin(),
                         timedKeys.end(),
                         [](const TimedKey& a, const TimedKey& b) { return a.micros < b.micros; });
    }
    void fireTriggers(std::string_view s) {
        for (Trigger& t : triggers) {
            if (t.seen >= t.nth || s.find(t.needle) == std::string_view::npos) {
                continue;
            }
            if (++t.seen == t.nth) {
                if (t.stop) {
                    stopPending = true;
                } else {
                    timedKeys.push_front({now + t.delay * 10000, t.key});
                    sortKeys();
                }
            }
        }
    }
    void deliver(Kit& kit, std::int64_t until) {
        while (!timedKeys.empty() && timedKeys.front().micros <= until) {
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

} // namespace zarnix::test_support
