// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh Program on a quiet virtual-clock machine, with its data files in a
// temporary folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/kit.h"
#include "platform/virtual_backend.h"
#include "tests/support/temporary_folder.h"

namespace zarnix::testing {

using test_support::readBytes;
using test_support::writeBytes;

class QuietBackend : public VirtualBackend {
  public:
    QuietBackend() { epochSeconds = 946720800; } // 2000-01-01 10:00:00
};

class RecordsTest : public ::testing::Test {
  protected:
    RecordsTest() : kit(backend), program(kit) {
        program.config.dataDir = folder.string() + "/";
        program.config.scoreFilePath = program.config.dataDir + "ZARNIX.SCO";
        program.config.databaseFilePath = program.config.dataDir + "ZARNIX.DAT";
    }

    QuietBackend backend;
    Kit kit;
    Program program;
    test_support::TemporaryFolder temporary;
    std::filesystem::path folder = temporary.path();
};

} // namespace zarnix::testing
