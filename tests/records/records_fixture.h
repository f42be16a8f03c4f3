// A fresh Program on a quiet virtual-clock machine, with its data files in a
// temporary folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/kit.h"
#include "shell/program.h"

namespace zarnix::testing {

class QuietBackend : public Backend {
  public:
    std::int64_t nowMicros() override { return now; }
    void sleepUntil(Kit&, std::int64_t micros) override { now = std::max(now, micros); }
    void pumpEvents(Kit&) override {}
    void present(const KitState&) override {}
    void audioTone(double, std::int64_t, std::int64_t) override {}
    void audioStop() override {}
    std::int64_t localEpochSecondsAtStart() override { return epochSeconds; }
    std::uint32_t randomSeed() override { return 1; }
    std::string executablePath() override { return ""; }

    std::int64_t now = 0;
    std::int64_t epochSeconds = 946720800; // 2000-01-01 10:00:00
};

class RecordsTest : public ::testing::Test {
  protected:
    RecordsTest() : kit(backend), program(kit) {
        folder =
            std::filesystem::temp_directory_path() /
            ("zarnix-records-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        program.config.dataDir = folder.string() + "/";
        program.config.scoreFilePath = program.config.dataDir + "ZARNIX.SCO";
        program.config.databaseFilePath = program.config.dataDir + "ZARNIX.DAT";
    }
    ~RecordsTest() override { std::filesystem::remove_all(folder); }

    std::vector<std::uint8_t> readBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    QuietBackend backend;
    Kit kit;
    Program program;
    std::filesystem::path folder;
};

} // namespace zarnix::testing
