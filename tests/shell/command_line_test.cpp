#include <gtest/gtest.h>

#include <string>

#include "shell/shell_state.h"
#include "shell/startup.h"

namespace zarnix {
namespace {

struct CommandLineCase {
    std::string line;
    std::string dataDir;
    int soundOn;
    std::string robotsOn, takeTurns, databaseOn, noCrashFlash;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, SetsDirectoryAndSwitches) {
    const CommandLineCase& c = GetParam();
    Config config;
    config.adapterKind = "E";
    applyCommandLine(config, c.line);
    EXPECT_EQ(config.dataDir, c.dataDir);
    EXPECT_EQ(config.scoreFilePath, c.dataDir + "ZARNIX.SCO");
    EXPECT_EQ(config.databaseFilePath, c.dataDir + "ZARNIX.DAT");
    EXPECT_EQ(config.soundOn, c.soundOn);
    EXPECT_EQ(config.robotsOn, c.robotsOn);
    EXPECT_EQ(config.takeTurns, c.takeTurns);
    EXPECT_EQ(config.databaseOn, c.databaseOn);
    EXPECT_EQ(config.noCrashFlash, c.noCrashFlash);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLine,
    ::testing::Values(
        CommandLineCase{"", "", 1, "Y", "N", "N", ""},
        CommandLineCase{"/\\GAMES\\MATH /N", "\\GAMES\\MATH\\", -1, "Y", "N", "N", ""},
        CommandLineCase{"/\\GAMES\\MATH\\", "\\GAMES\\MATH\\", 1, "Y", "N", "N", ""},
        CommandLineCase{"/T/CGA/SD/R  /\\TEMP   /N /D", "\\TEMP\\", -1, "N", "Y", "Y", "Y"},
        CommandLineCase{"/\\ NONO", "", 1, "Y", "N", "N", ""},
        CommandLineCase{"/\\", "", 1, "Y", "N", "N", ""},
        CommandLineCase{"/\\   ", "", 1, "Y", "N", "N", ""},
        CommandLineCase{"/\\A\tB", "", 1, "Y", "N", "N", ""},
        CommandLineCase{"/n/r/t/d/sd", "", -1, "N", "Y", "Y", "Y"},
        CommandLineCase{"/\\home\\Ann\\Maths /n", "\\home\\Ann\\Maths\\", -1, "Y", "N", "N", ""},
        CommandLineCase{"/d/\\data", "\\data\\", 1, "Y", "N", "Y", ""},
        CommandLineCase{"N R T D", "", 1, "Y", "N", "N", ""}));

TEST(CommandLineAdapter, CgaOptionKeepsCgaHandling) {
    Config config;
    config.adapterKind = "E";
    applyCommandLine(config, "/cga");
    EXPECT_EQ(config.adapterKind, "C");

    Config plain;
    plain.adapterKind = "E";
    applyCommandLine(plain, "/N");
    EXPECT_EQ(plain.adapterKind, "E");
}

TEST(CommandLineDirectory, KeepsTheCaseAsTyped) {
    EXPECT_EQ(dataDirFromCommandLine("/r /\\Users\\Bob\\Sums/n"), "\\Users\\Bob\\Sums\\");
    EXPECT_EQ(dataDirFromCommandLine("/\\\\"), "\\\\");
    EXPECT_EQ(dataDirFromCommandLine("\\NOSLASH"), "");
}

} // namespace
} // namespace zarnix
