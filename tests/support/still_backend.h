// SPDX-License-Identifier: GPL-3.0-or-later
// A backend whose clock stands still at a given local time: for tests of
// the kit's files, which need no screen, keys or sound. It keeps every
// problem the kit shows in the window's title.
#pragma once

#include "platform/backend.h"
#include "platform/kit_internals.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zarnix::test_support {

class StillBackend : public Backend {
  public:
    explicit StillBackend(std::int64_t localEpochSeconds = 0)
        : localEpochSeconds_(localEpochSeconds) {}
    std::vector<std::string> titleProblems; // every one shown, "" when cleared

    std::int64_t nowMicros() override { return 0; }
    void sleepUntil(Kit& kit, std::int64_t) override { KitInternals::waited(kit); }
    void pumpEvents(Kit&) override {}
    void present(const ScreenView&) override {}
    void audioTone(double, std::int64_t, std::int64_t) override {}
    void audioStop() override {}
    std::int64_t localEpochSecondsAtStart() override { return localEpochSeconds_; }
    int utcOffsetSecondsAtStart() override { return 0; }
    std::uint32_t randomSeed() override { return 1; }
    std::string executablePath() override { return {}; }
    void showFileProblem(const std::string& problem) override { titleProblems.push_back(problem); }

  private:
    std::int64_t localEpochSeconds_;
};

} // namespace zarnix::test_support
