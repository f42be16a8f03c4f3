// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's own core: construction, time, the keyboard buffer, display
// detection and mode switches, and the hand-over of sound to the engine.
#include "platform/kit.h"

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/library.h"
#include "platform/sound.h"

#include <algorithm>
#include <cmath>

namespace zarnix {

namespace {

constexpr std::int64_t microsPerSecond = 1'000'000;
constexpr std::int64_t microsPerHundredth = 10'000;
constexpr int pollFramesPerSecond = 70;
constexpr std::size_t keyBufferSize = 15;
constexpr std::int64_t secondsPerDay = 86'400;

// Conventional memory left for the kit's buffers: the 155,000 bytes the
// program releases at start-up plus what DOS leaves over.
constexpr long kitMemoryPool = 163'840;

// C++ division rounds towards zero, but times before 1970 need rounding down: second -1 belongs to
// day -1, not day 0. `b` must not be 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Civil date of a day count since 1970-01-01 (proleptic Gregorian).
CalendarDate civilFromDays(std::int64_t days) {
    // Counts from 1 March of year 0 instead, so that a leap day is the last day of its year and
    // month lengths follow one formula. Day 0 becomes 719,468, which is era 4, year 369 of it, day
    // 306 of that year: 1 January 1970.
    days += 719'468;
    const std::int64_t era = floorDiv(days, 146'097);
    const std::int64_t dayOfEra = days - era * 146'097;
    // The corrections take out leap days before dividing by 365. Day 1460 is the leap day that
    // closes the fourth year: (1460 - 1) / 365 keeps it in year 3, where 1460 / 365 would already
    // give 4.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March = 0, so day 306 gives 1532 / 153 = 10, which is January.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    CalendarDate d;
    d.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    d.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    d.year = static_cast<int>(yearOfEra + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

// Counts four pixels to a byte with each row rounded up, not the byte per pixel that Picture
// really holds. A 320 x 200 picture counts as 200 * 80 + 16 = 16,016 bytes.
long pictureBytes(const Picture& picture) {
    return static_cast<long>(picture.height) * ((picture.width + 3) / 4) + 16;
}

} // namespace

// The backend is held by reference and must outlive the Kit. The sound engine gets the Kit while
// members declared after `sound_` are not yet built, so its constructor must not use those.
Kit::Kit(Backend& backend) : backend_(backend), sound_(std::make_unique<SoundEngine>(*this)) {}

// Defined here because the header only forward-declares the types behind the unique_ptr members,
// and deleting them needs the full types.
Kit::~Kit() = default;

int Kit::calibrateDelay() {
    return kitOk;
}

int Kit::delay(int hundredths) {
    presentIfDue();
    // A delay of nothing lets events in but does not count as a wait, so a loop of delay(0) and
    // readKey is still held to one poll a frame.
    if (hundredths <= 0) {
        backend_.pumpEvents(*this);
        return kitOk;
    }
    backend_.sleepUntil(*this, backend_.nowMicros() + hundredths * microsPerHundredth);
    waited();
    return kitOk;
}

// With steps of 10 hundredths and a key after 250,000 microseconds, (250,000 + 99,999) / 100,000
// gives 3 steps. The clamp turns a key that was already waiting into one step. The key stays in
// the buffer for readKey.
int Kit::delayUntilKey(int hundredths, int steps) {
    if (hundredths <= 0 || steps <= 0) {
        return kitErrorBadArgument;
    }
    presentIfDue();
    if (state_.keyBuffer.empty() && events_ != nullptr) {
        events_->noKey();
    }
    const std::int64_t step = hundredths * microsPerHundredth;
    const std::int64_t start = backend_.nowMicros();
    backend_.sleepUntilKey(*this, start + steps * step);
    const std::int64_t keyCame = backend_.nowMicros() - start;
    const auto stepsWaited =
        static_cast<int>(std::clamp<std::int64_t>((keyCame + step - 1) / step, 1, steps));
    // Sleeps out the step in which the key came, so that the time spent matches whole calls of
    // delay.
    backend_.sleepUntil(*this, start + stepsWaited * step);
    waited();
    return stepsWaited;
}

int Kit::queryDisplay(DisplayRecord& record) {
    record = DisplayRecord{};
    record.adapter = static_cast<std::uint8_t>(backend_.displayAdapter());
    record.monitor = record.adapter == 2 ? 1 : 2; // colour monitor; analogue beyond CGA
    return kitOk;
}

int Kit::selectDisplayType(int type) {
    return type == 0 ? kitOk : kitErrorBadArgument;
}

int Kit::setGraphicsMode(int on) {
    if (on != 0 && on != 1) {
        return kitErrorBadArgument;
    }
    state_.screen.fill(0);
    state_.textScreen.fill(TextCell{});
    state_.textCursorRow = 1;
    state_.textCursorColumn = 1;
    state_.mode = on == 1 ? ScreenMode::Graphics : ScreenMode::Text;
    drawChanged();
    if (events_ != nullptr) {
        events_->mode(on == 1);
    }
    return kitOk;
}

std::string Kit::readKey() {
    // After a wait the poll costs no time; it only lets in the events that have arrived.
    if (waitedSincePoll_) {
        backend_.pumpEvents(*this);
    } else {
        // A poll straight after a poll: wait one frame of 1/70 s first.
        const std::int64_t total = microsPerSecond + pollFrameRemainder_;
        // 1,000,000 / 70 is 14,285 with 50 left over. Carrying the remainder makes 70 frames add
        // up to exactly one second.
        pollFrameRemainder_ = static_cast<int>(total % pollFramesPerSecond);
        const std::int64_t target = lastPollMicros_ + total / pollFramesPerSecond;
        presentIfDue();
        // The frame is measured from the previous poll, so work done since then shortens the
        // sleep. A caller already past the target does not sleep towards a time gone by.
        backend_.sleepUntil(*this, std::max(target, backend_.nowMicros()));
    }
    waitedSincePoll_ = false;
    // Read after any sleep, since the next frame is counted from here.
    lastPollMicros_ = backend_.nowMicros();
    if (state_.keyBuffer.empty()) {
        if (events_ != nullptr) {
            events_->noKey();
        }
        return {};
    }
    std::string key = std::move(state_.keyBuffer.front());
    state_.keyBuffer.pop_front();
    if (events_ != nullptr) {
        events_->key(key);
    }
    return key;
}

bool Kit::pushKey(std::string key) {
    // An empty string is refused because readKey returns one to say that no key came.
    if (key.empty() || state_.keyBuffer.size() >= keyBufferSize) {
        return false;
    }
    state_.keyBuffer.push_back(std::move(key));
    return true;
}

std::int64_t Kit::nowMicros() {
    return backend_.nowMicros();
}

double Kit::timeOfDay() {
    const std::int64_t micros = backend_.nowMicros();
    const std::int64_t start = backend_.localEpochSecondsAtStart();
    const std::int64_t wholeSeconds = start + floorDiv(micros, microsPerSecond);
    const std::int64_t secondOfDay =
        wholeSeconds - floorDiv(wholeSeconds, secondsPerDay) * secondsPerDay;
    // The fraction is taken from the running clock alone, as the start time is in whole seconds.
    const std::int64_t fraction = micros - floorDiv(micros, microsPerSecond) * microsPerSecond;
    return static_cast<double>(secondOfDay) + static_cast<double>(fraction) / microsPerSecond;
}

CalendarDate Kit::date() {
    return localDateTime().date;
}

ClockTime Kit::clock() {
    return localDateTime().time;
}

// Date and time come from one clock reading; separate calls of date() and clock() could fall on
// either side of midnight. The UTC offset is the one at the start.
LocalDateTime Kit::localDateTime() {
    const std::int64_t seconds =
        backend_.localEpochSecondsAtStart() + floorDiv(backend_.nowMicros(), microsPerSecond);
    const std::int64_t day = floorDiv(seconds, secondsPerDay);
    const auto secondOfDay = static_cast<int>(seconds - day * secondsPerDay);
    return {civilFromDays(day),
            ClockTime{secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60},
            backend_.utcOffsetSecondsAtStart()};
}

std::uint32_t Kit::randomSeedFromClock() {
    return backend_.randomSeed();
}

MemoryFigures Kit::memoryFigures() const {
    return processMemoryFigures();
}

// An estimate from what is loaded, not a measurement: freed buffers and fonts are null and count
// nothing, and the result stops at 0 when the pictures outgrow the pool.
long Kit::freeMemory(int /*kind*/) {
    long used = 0;
    for (const auto& picture : state_.buffers) {
        if (picture) {
            used += pictureBytes(*picture);
        }
    }
    for (const auto& font : state_.fonts) {
        if (font) {
            used += static_cast<long>(font->bitmap.size() + font->columnStart.size() * 2) + 84;
        }
    }
    return std::max(0L, kitMemoryPool - used);
}

void Kit::playMusic(std::string_view musicString) {
    sound_->playMusic(musicString);
}

void Kit::playTone(double frequency, double clockTicks) {
    sound_->playTone(frequency, clockTicks);
}

void Kit::beep() {
    // The PC bell: 800 Hz for a quarter of a second (4.55 clock ticks).
    sound_->playTone(800.0, 4.55);
}

void Kit::logEffect(int n) {
    if (events_ != nullptr) {
        events_->effect(n);
    }
}

void Kit::waited() {
    waitedSincePoll_ = true;
}

void Kit::presentIfDue() {
    // Drawing only marks the screen as changed, so many operations between two waits reach the
    // backend as one picture.
    if (dirty_) {
        backend_.present(screenViewOf(state_));
        dirty_ = false;
    }
}

// The view's spans point into `state` and copy no pixels, so it is valid only as long as that
// state and shows later changes to it.
ScreenView screenViewOf(const KitState& state) {
    return {state.mode,       state.screen,        state.palette,
            state.textScreen, state.textCursorRow, state.textCursorColumn};
}

// Null stands both for a number outside the list and for a slot that is empty; callers turn either
// into kitErrorBadBuffer.
Picture* Kit::buffer(int n) {
    if (n < 0 || static_cast<std::size_t>(n) >= state_.buffers.size()) {
        return nullptr;
    }
    return state_.buffers[static_cast<std::size_t>(n)].get();
}

} // namespace zarnix
