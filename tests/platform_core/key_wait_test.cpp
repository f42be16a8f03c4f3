// SPDX-License-Identifier: GPL-3.0-or-later
// Waits that a key ends: delayUntilKey stands for up to n delays of a
// step, and ends with the first step in which a key came, on zarnix-sim's
// clock (whose keys come from the script) and on a backend that only has
// the plain wait (which the kit then steps through).
#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "platform/kit.h"
#include "platform/kit_internals.h"
#include "platform/virtual_backend.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zarnix {
namespace {

// A machine whose only key comes at one moment of its clock.
class OneKeyMachine : public VirtualBackend {
  public:
    explicit OneKeyMachine(std::optional<std::int64_t> keyAt) : keyAt_(keyAt) {}
    void sleepUntil(Kit& kit, std::int64_t micros) override {
        VirtualBackend::sleepUntil(kit, micros);
        pumpEvents(kit);
        KitInternals::waited(kit);
    }
    void pumpEvents(Kit& kit) override {
        if (keyAt_ && *keyAt_ <= now) {
            kit.pushKey("k");
            keyAt_.reset();
        }
    }

  private:
    std::optional<std::int64_t> keyAt_;
};

struct KeyWaitCase {
    const char* what;
    int hundredths, steps;
    std::optional<std::int64_t> keyAtMicros;
    int stepsWaited;
    std::int64_t endMicros;
};

// clang-format off
const KeyWaitCase keyWaitCases[] = {
    {"no key: every step",              1, 50, std::nullopt, 50, 500'000},
    {"a key in the 13th step",          1, 50, 125'000,      13, 130'000},
    {"a key at the end of the 13th",    1, 50, 130'000,      13, 130'000},
    {"a key waiting already: one step", 1, 50, 0,            1,  10'000},
    {"a key after the last step",       2, 10, 250'000,      10, 200'000},
    {"steps of five hundredths",        5, 10, 60'000,       2,  100'000},
};
// clang-format on

std::string scriptKeyAt(std::int64_t micros) {
    return std::to_string(micros / 10'000) + " SPACE\n";
}

TEST(KeyWait, OnZarnixSimsClockTheWaitEndsWithTheStepOfTheKey) {
    for (const KeyWaitCase& c : keyWaitCases) {
        if (c.keyAtMicros && *c.keyAtMicros % 10'000 != 0) {
            continue; // the script times keys in hundredths
        }
        sim::SimOptions options;
        if (c.keyAtMicros) {
            options.script = sim::parseKeyScript(scriptKeyAt(*c.keyAtMicros));
        }
        sim::runHeadless(options, [&c](Kit& kit) {
            kit.backend().pumpEvents(kit); // the key of time 0 goes in
            EXPECT_EQ(kit.delayUntilKey(c.hundredths, c.steps), c.stepsWaited) << c.what;
            EXPECT_EQ(kit.nowMicros(), c.endMicros) << c.what;
            EXPECT_EQ(kit.readKey().empty(), !c.keyAtMicros || *c.keyAtMicros > c.endMicros)
                << c.what;
            return 0;
        });
    }
}

TEST(KeyWait, ABackendWithOnlyThePlainWaitIsSteppedThrough) {
    for (const KeyWaitCase& c : keyWaitCases) {
        OneKeyMachine machine(c.keyAtMicros);
        Kit kit(machine);
        machine.pumpEvents(kit);
        EXPECT_EQ(kit.delayUntilKey(c.hundredths, c.steps), c.stepsWaited) << c.what;
        EXPECT_EQ(machine.now, c.endMicros) << c.what;
    }
}

TEST(KeyWait, NoStepsOrNoLengthIsABadArgument) {
    OneKeyMachine machine(std::nullopt);
    Kit kit(machine);
    EXPECT_EQ(kit.delayUntilKey(0, 5), kitErrorBadArgument);
    EXPECT_EQ(kit.delayUntilKey(1, 0), kitErrorBadArgument);
    EXPECT_EQ(machine.now, 0);
}

TEST(KeyWait, TheWaitCountsAsAWaitForThePollPacing) {
    OneKeyMachine machine(std::nullopt);
    Kit kit(machine);
    kit.readKey();
    kit.delayUntilKey(1, 3);
    kit.readKey(); // straight after the wait: no frame of its own
    EXPECT_EQ(machine.now, 30'000);
}

} // namespace
} // namespace zarnix
