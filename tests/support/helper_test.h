// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh Program with fonts 1..3 and the save area on a RecordingMachine,
// for testing the screen helpers and single screens one by one.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/program.h"
#include "platform/kit.h"
#include "shell/startup.h"
#include "tests/support/recording_machine.h"
#include "tests/support/stand_in_library.h"

namespace zarnix::test_support {

// A fresh Program with fonts 1..3 and the save area, on a RecordingMachine.
class HelperTest : public ::testing::Test {
  protected:
    HelperTest() : kit(machine), program(kit) {
        kit.setEventSink(&machine);
        program.random.seed(7);
        for (int n = 1; n <= 3; ++n) {
            kit.state().fonts[static_cast<size_t>(n)] = std::make_unique<Font>(standInFont(n));
        }
        kit.setGraphicsMode(1);
        kit.createBuffer(13, 320, 400);
    }

    RecordingMachine machine;
    Kit kit;
    Program program;
};

} // namespace zarnix::test_support
