// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh Program with its tables set up on the recording machine.
#pragma once

#include <gtest/gtest.h>

#include "core/keys.h"
#include "core/program.h"
#include "platform/kit.h"
#include "shell/startup.h"
#include "tests/support/recording_machine.h"

namespace zarnix::testing {

using test_support::DrawnText;
using test_support::RecordingMachine;
using test_support::TestStop;
using test_support::Tone;

// A Program with its tables set up, on a RecordingMachine.
class MachineTest : public ::testing::Test {
  protected:
    MachineTest() : kit(machine), program(kit) {
        kit.setEventSink(&machine);
        program.random.seed(12345);
    }

    RecordingMachine machine;
    Kit kit;
    Program program;
};

} // namespace zarnix::testing
