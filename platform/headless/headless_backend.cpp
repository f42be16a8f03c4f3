// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/headless_backend.h"

#include "platform/headless/screen_files.h"
#include "platform/kit_internals.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace zarnix::sim {

namespace {

// Runs a program on a virtual clock, feeding it scripted keys and writing screen files when they
// fall due. runHeadless ties log, backend and kit together; the program's waits end in advance,
// which moves now_ from one event to the next. The script is played a line at a time: beginLine
// sets a line's start or leaves it open for textDrawn, and deliverKey pushes its keys and moves to
// the next line. At the time limit advance throws SimulationStop, which runHeadless catches.
constexpr std::int64_t microsPerHundredth = 10'000;
constexpr std::int64_t keyGapMicros = 2 * microsPerHundredth; // between the keys of a line

std::string besideThisProgram(const std::string& name) {
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) {
        return name;
    }
    // readlink writes no terminator but returns the length, so the spare zeros are cut off here.
    self.resize(static_cast<std::size_t>(n));
    const auto slash = self.rfind('/');
    return slash == std::string::npos ? name : self.substr(0, slash + 1) + name;
}

} // namespace

HeadlessBackend::HeadlessBackend(const SimOptions& options, EventLog& log)
    : options_(options), log_(log), untilMicros_(options.untilHundredths * microsPerHundredth) {
    for (const auto& shot : options.shots) {
        if (shot.hundredths) {
            timedShots_.push_back(shot);
        }
    }
    // advance walks the list once from the front, so it must be in time order; stable, so shots of
    // the same moment keep the order they were given in.
    std::stable_sort(timedShots_.begin(), timedShots_.end(),
                     [](const Shot& a, const Shot& b) { return *a.hundredths < *b.hundredths; });
    beginLine();
}

std::string HeadlessBackend::executablePath() {
    return options_.exePath.empty() ? besideThisProgram("zarnix") : options_.exePath;
}

void HeadlessBackend::sleepUntil(Kit& kit, std::int64_t micros) {
    KitInternals::presentIfDue(kit);
    // A wait for a moment already past becomes one until now_, so the clock never runs back.
    advance(kit, std::max(micros, now_));
    KitInternals::waited(kit);
}

void HeadlessBackend::sleepUntilKey(Kit& kit, std::int64_t micros) {
    KitInternals::presentIfDue(kit);
    advance(kit, std::max(micros, now_), Until::key);
    KitInternals::waited(kit);
}

void HeadlessBackend::pumpEvents(Kit& kit) {
    // No time passes, but keys and screen files due by now are still handled, and the time limit
    // can still stop the run.
    advance(kit, now_);
}

// Moves the clock to `target`, stopping on the way for every key and screen
// file that falls due (and with Until::key, for good once a key waits in
// the kit); at --until the run stops.
void HeadlessBackend::advance(Kit& kit, std::int64_t target, Until until) {
    for (;;) {
        // Tested before anything is delivered, so a key already waiting ends the wait without
        // moving the clock.
        if (until == Until::key && KitInternals::keyWaits(kit)) {
            log_.writeNotesUntil(now_);
            return;
        }
        std::optional<std::int64_t> next = nextKeyDue();
        if (nextShot_ < timedShots_.size()) {
            const std::int64_t shotAt = *timedShots_[nextShot_].hundredths * microsPerHundredth;
            next = next ? std::min(*next, shotAt) : shotAt;
        }
        // An event exactly at the limit still happens: with a limit of 100 hundredths, a key due
        // at 1,000,000 is delivered, and the next turn stops the run.
        if (next && *next <= target && *next <= untilMicros_) {
            now_ = std::max(now_, *next);
            // Screen files go before keys of the same moment, so they show the screen before those
            // keys are handed over.
            while (nextShot_ < timedShots_.size() &&
                   *timedShots_[nextShot_].hundredths * microsPerHundredth <= now_) {
                writeScreenFile(kit.state(), timedShots_[nextShot_++].path);
            }
            // Asked anew each time, as the last key of a line can start a next line that is due at
            // once.
            while (nextKeyDue() && *nextKeyDue() <= now_) {
                deliverKey(kit);
            }
            continue;
        }
        if (untilMicros_ <= target) {
            now_ = std::max(now_, untilMicros_);
            throw SimulationStop{};
        }
        now_ = target;
        log_.writeNotesUntil(now_);
        return;
    }
}

std::optional<std::int64_t> HeadlessBackend::nextKeyDue() const {
    if (line_ >= options_.script.size() || !lineStart_) {
        return std::nullopt;
    }
    // A line starting at 1,000,000 has its third key at 1,040,000.
    return *lineStart_ + static_cast<std::int64_t>(keyInLine_) * keyGapMicros;
}

void HeadlessBackend::deliverKey(Kit& kit) {
    const ScriptLine& line = options_.script[line_];
    const std::int64_t due = *nextKeyDue();
    // A line without keys pushes nothing and ends at its own start, so it serves as a pause.
    if (keyInLine_ < line.keys.size()) {
        kit.pushKey(line.keys[keyInLine_]); // dropped like a typed key when 15 wait
    }
    if (++keyInLine_ >= line.keys.size()) {
        // Set before beginLine, which reckons the next line's start from it. The due time is used,
        // not the clock, so lateness does not add up.
        previousEnd_ = due;
        ++line_;
        beginLine();
    }
}

void HeadlessBackend::beginLine() {
    keyInLine_ = 0;
    lineStart_.reset();
    if (line_ >= options_.script.size()) {
        return;
    }
    const ScriptLine& line = options_.script[line_];
    const std::int64_t offset = line.hundredths * microsPerHundredth;
    switch (line.start) {
    case ScriptLine::Start::AtTime:
        // Never before the previous line's last key: a line for 1,000,000 waits until 1,200,000 if
        // that key was due then.
        lineStart_ = std::max(offset, previousEnd_);
        break;
    case ScriptLine::Start::AfterPrevious:
        lineStart_ = previousEnd_ + offset;
        break;
    case ScriptLine::Start::OnText:
        break; // armed: textDrawn starts it
    }
}

void HeadlessBackend::textDrawn(std::string_view text) {
    // A line whose start is set is not started again by a later match, and text drawn before the
    // line's turn does not count.
    if (line_ >= options_.script.size() || lineStart_) {
        return;
    }
    const ScriptLine& line = options_.script[line_];
    if (line.start == ScriptLine::Start::OnText && text.find(line.text) != std::string_view::npos) {
        lineStart_ = now_ + line.hundredths * microsPerHundredth;
    }
}

void HeadlessBackend::writeEndShots(const KitState& state) {
    for (const auto& shot : options_.shots) {
        if (!shot.hundredths) {
            writeScreenFile(state, shot.path);
        }
    }
}

int runHeadless(const SimOptions& options, const std::function<int(Kit&)>& program) {
    // Declared before the log that writes to it, so it is closed after the log is gone.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> logFile(nullptr, &std::fclose);
    if (!options.logPath.empty()) {
        logFile.reset(std::fopen(options.logPath.c_str(), "w"));
        if (!logFile) {
            throw UsageError("cannot write the log " + options.logPath + ": " +
                             std::strerror(errno));
        }
        std::setvbuf(logFile.get(), nullptr, _IOFBF, 1 << 16);
    }
    HeadlessBackend* backendSeen = nullptr;
    // The log needs the backend's clock and the backend needs the log, so the clock is read
    // through a pointer filled in below; until then it reads 0.
    EventLog log([&backendSeen] { return backendSeen != nullptr ? backendSeen->nowMicros() : 0; },
                 logFile.get());
    HeadlessBackend backend(options, log);
    backendSeen = &backend;
    log.watchText([&backend](std::string_view text) { backend.textDrawn(text); });

    Kit kit(backend);
    kit.setEventSink(&log);
    int status = 0;
    bool stopped = false;
    try {
        status = program(kit);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    } catch (const SimulationStop&) {
        stopped = true;
    }
    // Reached after a return, a ProgramExit or the time limit alike, while the kit still holds its
    // last screen.
    backend.writeEndShots(kit.state());
    // Notes are queued ahead of the clock, so those that had not started are dropped before the
    // closing line is logged.
    log.dropNotesAfter(backend.nowMicros());
    if (stopped) {
        log.stop();
    } else {
        log.exit(status);
    }
    kit.setEventSink(nullptr);
    return stopped ? 0 : status;
}

} // namespace zarnix::sim
