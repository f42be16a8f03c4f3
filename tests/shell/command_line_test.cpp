// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/shell_state.h"
#include "shell/startup.h"

namespace zarnix {
namespace {

// Checks how the text typed after the program's name changes a Config. Each case is one line with
// the folder and switches it should give, and the same test body runs over all of them. Switches
// work in either case, need a slash in front and may follow each other without spaces. The folder
// is given by a slash and a backslash, and the later tests cover the practice switch, the adapter
// and the folder text alone.
struct CommandLineCase {
    std::string line;
    std::string dataDir;
    bool soundOn;
    bool robotsOn, takeTurns, databaseOn, noCrashFlash;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, SetsDirectoryAndSwitches) {
    const CommandLineCase& c = GetParam();
    Config config;
    config.adapterKind = AdapterKind::ega;
    applyCommandLine(config, c.line);
    EXPECT_EQ(config.dataDir, c.dataDir);
    // The file names are joined to the folder with nothing between them, so the folder must be
    // empty or end in a backslash.
    EXPECT_EQ(config.scoreFilePath, c.dataDir + "ZARNIX.SCO");
    EXPECT_EQ(config.databaseFilePath, c.dataDir + "ZARNIX.DAT");
    EXPECT_EQ(config.answerFilePath, c.dataDir + "ZARNIX.CSV");
    EXPECT_EQ(config.soundOn, c.soundOn);
    EXPECT_EQ(config.robotsOn, c.robotsOn);
    EXPECT_EQ(config.takeTurns, c.takeTurns);
    EXPECT_EQ(config.databaseOn, c.databaseOn);
    EXPECT_EQ(config.noCrashFlash, c.noCrashFlash);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLine,
    ::testing::Values(
        CommandLineCase{"", "", true, true, false, false, false},
        CommandLineCase{"/\\GAMES\\MATH /N", "\\GAMES\\MATH\\", false, true, false, false, false},
        CommandLineCase{"/\\GAMES\\MATH\\", "\\GAMES\\MATH\\", true, true, false, false, false},
        CommandLineCase{"/T/CGA/SD/R  /\\TEMP   /N /D", "\\TEMP\\", false, false, true, true, true},
        CommandLineCase{"/\\ NONO", "", true, true, false, false, false},
        CommandLineCase{"/\\", "", true, true, false, false, false},
        CommandLineCase{"/\\   ", "", true, true, false, false, false},
        CommandLineCase{"/\\A\tB", "", true, true, false, false, false},
        CommandLineCase{"/n/r/t/d/sd", "", false, false, true, true, true},
        CommandLineCase{
            "/\\home\\Ann\\Maths /n", "\\home\\Ann\\Maths\\", false, true, false, false, false},
        CommandLineCase{"/d/\\data", "\\data\\", true, true, false, true, false},
        CommandLineCase{"N R T D", "", true, true, false, false, false}));

TEST(CommandLinePractise, SlashPAnywhereButInTheFolder) {
    // A P counts only straight after a slash. In "/\PUPILS\ANN" it follows a backslash and is part
    // of the folder, and in "/D P" it stands alone.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"/P", true},
        {"/d/p", true},
        {"/\\maths\\pupils /p", true},
        {"/\\PUPILS\\ANN", false},
        {"/D P", false},
        {"", false},
    };
    for (const auto& [line, practiseOn] : cases) {
        SCOPED_TRACE(line);
        Config config;
        applyCommandLine(config, line);
        EXPECT_EQ(config.practiseOn, practiseOn);
    }
}

TEST(CommandLineAdapter, CgaOptionKeepsCgaHandling) {
    Config config;
    // The adapter starts as EGA, so that a change to CGA can come only from the switch; the second
    // config shows that /N leaves it alone.
    config.adapterKind = AdapterKind::ega;
    applyCommandLine(config, "/cga");
    EXPECT_EQ(config.adapterKind, AdapterKind::cga);

    Config plain;
    plain.adapterKind = AdapterKind::ega;
    applyCommandLine(plain, "/N");
    EXPECT_EQ(plain.adapterKind, AdapterKind::ega);
}

TEST(CommandLineDirectory, KeepsTheCaseAsTyped) {
    // The folder runs up to the next slash even without a space, so "/n" is not taken into it, and
    // the missing final backslash is added.
    EXPECT_EQ(dataDirFromCommandLine("/r /\\Users\\Bob\\Sums/n"), "\\Users\\Bob\\Sums\\");
    // This folder already ends in a backslash, so none is added.
    EXPECT_EQ(dataDirFromCommandLine("/\\\\"), "\\\\");
    EXPECT_EQ(dataDirFromCommandLine("\\NOSLASH"), "");
}

} // namespace
} // namespace zarnix
