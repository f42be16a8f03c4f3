// SPDX-License-Identifier: GPL-3.0-or-later
// The headless platform of zarnix-sim: the screen is only memory, keys come
// from a script at their virtual times, sound is only logged, and the clock
// moves only when the program waits, so minutes of play run in a second.
#pragma once

#include "platform/backend.h"
#include "platform/event_log.h"
#include "platform/headless/sim_options.h"

#include <functional>
#include <optional>

namespace zarnix {
class Kit;
}

namespace zarnix::sim {

// Thrown out of a wait when the virtual clock reaches --until.
struct SimulationStop {};

class HeadlessBackend : public Backend {
  public:
    HeadlessBackend(const SimOptions& options, EventLog& log);

    std::int64_t nowMicros() override { return now_; }
    void sleepUntil(Kit& kit, std::int64_t micros) override;
    void sleepUntilKey(Kit& kit, std::int64_t micros) override;
    void pumpEvents(Kit& kit) override;
    void present(const ScreenView& /*screen*/) override {}
    void audioTone(double /*frequency*/, std::int64_t /*start*/, std::int64_t /*length*/) override {
    }
    void audioStop() override { log_.dropNotesAfter(now_); }
    std::int64_t localEpochSecondsAtStart() override { return options_.startSeconds; }
    int utcOffsetSecondsAtStart() override { return options_.utcOffsetSeconds; }
    std::uint32_t randomSeed() override { return options_.seed; }
    std::string executablePath() override;
    int displayAdapter() override { return options_.adapter; }

    // A string was drawn: it may be the text a script line waits for.
    void textDrawn(std::string_view text);
    // Screen files due when the run ends.
    void writeEndShots(const KitState& state);

  private:
    enum class Until { time, key };
    void advance(Kit& kit, std::int64_t target, Until until = Until::time);
    std::optional<std::int64_t> nextKeyDue() const;
    void deliverKey(Kit& kit);
    void beginLine();

    const SimOptions& options_;
    EventLog& log_;
    std::int64_t now_ = 0;
    std::int64_t untilMicros_;

    std::vector<Shot> timedShots_; // in time order
    std::size_t nextShot_ = 0;

    std::size_t line_ = 0;                  // the script line whose keys go in next
    std::optional<std::int64_t> lineStart_; // none while it waits for its text
    std::size_t keyInLine_ = 0;
    std::int64_t previousEnd_ = 0; // when the previous line's last key went in
};

// Runs `program` on the headless platform as the options say; returns its
// exit status (0 when --until stopped it) and writes the log's last line.
int runHeadless(const SimOptions& options, const std::function<int(Kit&)>& program);

} // namespace zarnix::sim
