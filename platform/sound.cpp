// SPDX-License-Identifier: GPL-3.0-or-later
// The queue of the one-voice loudspeaker. Notes are handed to the backend as
// soon as they are played, each with the time it starts: right after the note
// queued before it, or at once when the queue has run dry. The engine keeps
// only the start times of the notes that have not begun, which is what the
// 32-note limit counts, and the time the last queued note ends, which is what
// a foreground string or a tone waits for.
#include "platform/sound.h"

#include <algorithm>
#include <cmath>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/kit_internals.h"

namespace zarnix {

namespace {

// The longest tone playTone accepts, as with the BASIC SOUND statement.
constexpr double longestToneTicks = 65535.0;

std::int64_t toneMicros(double clockTicks) {
    const double ticks = std::min(clockTicks, longestToneTicks);
    return std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::llround(ticks * 1e6 / clockTicksPerSecond)));
}

} // namespace

SoundEngine::SoundEngine(Kit& kit) : kit_(kit) {}

std::int64_t SoundEngine::now() {
    return kit_.backend().nowMicros();
}

void SoundEngine::waitUntil(std::int64_t micros) {
    KitInternals::presentIfDue(kit_); // what was drawn before the music shows while it plays
    kit_.backend().sleepUntil(kit_, micros);
    KitInternals::waited(kit_);
}

void SoundEngine::dropStartedNotes() {
    const auto t = now();
    while (!waitingStarts_.empty() && waitingStarts_.front() <= t) {
        waitingStarts_.pop_front();
    }
}

int SoundEngine::notesWaiting() {
    dropStartedNotes();
    return static_cast<int>(waitingStarts_.size());
}

void SoundEngine::waitForRoom() {
    while (notesWaiting() >= queueCapacity) {
        const auto before = waitingStarts_.size();
        waitUntil(waitingStarts_.front());
        if (notesWaiting() >= static_cast<int>(before)) {
            waitingStarts_.pop_front(); // a clock that did not move must not hold us here
        }
    }
}

std::int64_t SoundEngine::enqueue(double frequency, std::int64_t soundMicros,
                                  std::int64_t silentMicros) {
    waitForRoom();
    const auto t = now();
    const auto start = std::max(queueEndMicros_, t);
    kit_.backend().audioTone(frequency, start, soundMicros);
    if (auto* events = kit_.events()) {
        events->note(frequency, static_cast<double>(soundMicros) / 1000.0, start);
    }
    if (start > t) {
        waitingStarts_.push_back(start);
    }
    queueEndMicros_ = start + soundMicros + silentMicros;
    return queueEndMicros_;
}

void SoundEngine::playMusic(std::string_view musicString) {
    // Foreground notes are all handed over before the wait for the last of
    // them, so the loudspeaker has them in time; a background note after a
    // foreground one is queued only once the foreground ones have sounded.
    std::int64_t foregroundEnd = -1;
    for (const auto& note : parseMusic(musicString, state_)) {
        if (note.background && foregroundEnd >= 0) {
            waitUntil(foregroundEnd);
            foregroundEnd = -1;
        }
        const auto end = enqueue(note.frequency, note.soundMicros, note.silentMicros);
        if (!note.background) {
            foregroundEnd = end;
        }
    }
    if (foregroundEnd >= 0) {
        waitUntil(foregroundEnd);
    }
}

void SoundEngine::playTone(double frequency, double clockTicks) {
    if (!(clockTicks >= 0.0)) {
        return; // a negative or undefined length plays nothing
    }
    if (clockTicks == 0.0) {
        kit_.backend().audioStop();
        waitingStarts_.clear();
        queueEndMicros_ = now();
        return;
    }
    if (!std::isfinite(frequency) || frequency < 0.0) {
        frequency = 0.0; // sounds as a rest of the same length
    }
    if (!state_.background && queueEndMicros_ > now()) {
        waitUntil(queueEndMicros_);
    }
    enqueue(frequency, toneMicros(clockTicks), 0);
}

} // namespace zarnix
