// SPDX-License-Identifier: GPL-3.0-or-later
// The zarnix-sim program itself: its command line, exit statuses, and a run
// of the real game.
#include "platform/headless/sim_options.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

namespace zarnix::sim {

using test_support::readWholeFile;
using test_support::TemporaryFolder;
using test_support::writeWholeFile;
namespace {

// Runs the built zarnix-sim as a separate process through the shell and judges it by exit status,
// standard output, standard error and the files it leaves. Each test makes a TemporaryFolder,
// writes any input there, calls runSim or runSimReading, and then reads the log or checks the
// screen files. Status 2 stands for an unusable command line or key script, 1 for the game's error
// report and 0 for a finished run. The program must already be built in ZARNIX_BUILD_DIR.
const std::string simPath = std::string(ZARNIX_BUILD_DIR) + "/zarnix-sim";

struct SimResult {
    // The exit status, or -1 when the command did not exit normally; -1 lies outside the range of
    // real exit statuses, so it matches no expected value.
    int status;
    std::string err;
    std::string out;
};

// Runs zarnix-sim with `arguments` in `folder`, its standard input read
// from `inputPath`; standard output and error are kept.
SimResult runSimReading(const TemporaryFolder& folder, const std::string& arguments,
                        const std::string& inputPath) {
    const std::string errFile = folder.file("stderr.txt");
    const std::string outFile = folder.file("stdout.txt");
    // The cd makes relative names in the arguments, such as run.log, land in the test's folder.
    // The arguments stand unquoted so that the shell splits them into words; a caller quotes a
    // path itself, as the --exe test does.
    const std::string command = "cd '" + folder.path().string() + "' && '" + simPath + "' " +
                                arguments + " < '" + inputPath + "' 2> '" + errFile + "' > '" +
                                outFile + "'";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit status, so it has to be unpacked. The output
    // files are read only after the command has ended.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readWholeFile(errFile), readWholeFile(outFile)};
}

// The same with `input` as its standard input.
SimResult runSim(const TemporaryFolder& folder, const std::string& arguments,
                 const std::string& input = "") {
    if (input.empty()) {
        // With /dev/null the sim meets the end of its input at once and never waits on the input
        // of the test run.
        return runSimReading(folder, arguments, "/dev/null");
    }
    writeWholeFile(folder.file("stdin.txt"), input);
    return runSimReading(folder, arguments, folder.file("stdin.txt"));
}

TEST(SimProgram, UnusableCommandLinesExitWithTwo) {
    TemporaryFolder folder;
    // Each command line is paired with the piece its message must name. Among the clocks are a
    // month 13, a 29 February outside a leap year, an offset with a one-digit hour and one of 15
    // hours.
    const std::pair<const char*, const char*> bad[] = {
        {"--bogus", "--bogus"},
        {"--seed", "--seed needs a value"},
        {"--seed -1", "--seed"},
        {"--clock 2000-13-01T10:00:00", "--clock"},
        {"--clock 2001-02-29T10:00:00", "--clock"},
        {"--clock 2000-01-01T10:00:00+1:00", "--clock"},
        {"--clock 2000-01-01T10:00:00+15:00", "--clock"},
        {"--clock 2000-01-01T10:00:00UTC", "--clock"},
        {"--adapter hercules", "hercules"},
        {"--until soon", "--until"},
        {"--shot 10", "--shot"},
        {"--shot x:a.png", "--shot"},
        {"--shot 10:a.bmp", "a.bmp"},
        {"--keys no-such-file", "no-such-file"},
        {"--keys /tmp", "/tmp"},
        {"--log /no/such/folder/log", "/no/such/folder/log"},
    };
    for (const auto& [arguments, named] : bad) {
        // The leading --until 10 gives a run an early end should the argument after it be accepted
        // by mistake.
        const SimResult run = runSim(folder, std::string("--until 10 ") + arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find(named), std::string::npos) << arguments << ": " << run.err;
        // Exactly one line break: the message is a single line, with no usage text after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(SimProgram, BadScriptLineStopsBeforeTheProgramStarts) {
    TemporaryFolder folder;
    writeWholeFile(folder.file("keys.txt"), "# title\n700 SPACE\n+10 ENTRE\n");
    const SimResult run = runSim(folder, "--keys keys.txt --log run.log");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("keys.txt line 3"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ENTRE"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("run.log")));

    const SimResult fromInput = runSim(folder, "--keys -", "10 \"open\n");
    EXPECT_EQ(fromInput.status, 2);
    // A script from standard input goes by the name "-" in messages, just as it does on the
    // command line.
    EXPECT_NE(fromInput.err.find("- line 1"), std::string::npos) << fromInput.err;
}

// A script without end, from a device or standard input, stops the sim
// with one line once it passes the largest size read; a script of just
// that size is read.
TEST(SimProgram, KeyScriptsAreReadUpToTheirLargestSize) {
    TemporaryFolder folder;
    // Both runs take place while this array is built. /dev/zero never ends and never gives a line
    // break, so the limit has to act while reading, before any line is complete.
    const std::pair<SimResult, const char*> endless[] = {
        {runSim(folder, "--keys /dev/zero --log run.log"), "/dev/zero"},
        {runSimReading(folder, "--keys - --log run.log", "/dev/zero"), "-"},
    };
    for (const auto& [run, name] : endless) {
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.err,
                  "zarnix-sim: the key script " + std::string(name) + " is larger than 16 MiB\n");
        EXPECT_FALSE(std::filesystem::exists(folder.file("run.log")));
    }

    const std::string keyLine = "10 SPACE\n";
    // The key line is 9 bytes, the filler is the limit less 10 and the line break is 1, which adds
    // up to the limit exactly. The filler is one long comment, so only SPACE is typed.
    std::string largest = keyLine + std::string(largestKeyScript - keyLine.size() - 1, '#') + "\n";
    writeWholeFile(folder.file("largest.txt"), largest);
    EXPECT_EQ(runSim(folder, "--keys largest.txt --until 20").status, 0);
    // One more line break puts the file a single byte over the limit, though the script means the
    // same.
    writeWholeFile(folder.file("larger.txt"), largest + "\n");
    const SimResult larger = runSim(folder, "--keys larger.txt --until 20");
    EXPECT_EQ(larger.status, 2);
    EXPECT_NE(larger.err.find("larger.txt is larger than 16 MiB"), std::string::npos) << larger.err;
}

// --help and --version answer at once like zarnix's, whatever else stands
// before --: no run, no key script read, no log.
TEST(SimProgram, HelpAndVersionAnswerWithoutARun) {
    TemporaryFolder folder;
    const std::string zarnixAnswer = folder.file("zarnix-version.txt");
    // Keeps the answer of zarnix itself, with which the sim's version text is compared at the end
    // of this test.
    ASSERT_EQ(std::system(("'" + std::string(ZARNIX_BUILD_DIR) + "/zarnix' --version > '" +
                           zarnixAnswer + "'")
                              .c_str()),
              0);
    // Without --help the bad seed or the endless key file would end with status 2, so status 0
    // shows that help wins over both.
    for (const char* arguments : {"--help",
                                  "--seed bogus --help",
                                  "--keys /dev/zero --help",
                                  "--log run.log --help -- /N"}) {
        const SimResult run = runSim(folder, arguments);
        EXPECT_EQ(run.status, 0) << arguments;
        EXPECT_EQ(run.err, "") << arguments;
        // rfind with position 0 can only match at the very start, so this asks whether the output
        // begins with the usage line.
        EXPECT_EQ(run.out.rfind("Usage: zarnix-sim [OPTIONS] [-- ZARNIX-OPTIONS...]\n", 0), 0u)
            << run.out;
        EXPECT_FALSE(std::filesystem::exists(folder.file("run.log"))) << arguments;
    }
    const SimResult help = runSim(folder, "--help");
    for (const char* option : {"--seed N",
                               "--clock YYYY-MM-DDTHH:MM:SS[+HH:MM|-HH:MM|Z]",
                               "--adapter cga|mcga|ega|vga",
                               "--keys FILE",
                               "--until T",
                               "--shot T:FILE",
                               "--log FILE",
                               "--exe PATH",
                               "--help",
                               "--version"}) {
        // The line break and two blanks make sure the option opens a line of its own and is not
        // just mentioned in another's text.
        EXPECT_NE(help.out.find("\n  " + std::string(option)), std::string::npos) << option;
    }
    EXPECT_NE(help.out.find("man zarnix-sim"), std::string::npos);

    const SimResult version = runSim(folder, "--keys /dev/zero --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, "zarnix-sim" + readWholeFile(zarnixAnswer).substr(6)); // past "zarnix"
}

// After -- they are the game's own words: the sim runs the game.
TEST(SimProgram, HelpAfterTheDoubleDashGoesToTheGame) {
    TemporaryFolder folder;
    const SimResult run = runSim(folder, "--until 100 --log run.log -- /N --help --version");
    EXPECT_EQ(run.status, 0) << run.err;
    // An empty standard output shows that the sim did not answer --help or --version itself; the
    // stop entry in the log shows that the run reached time 100.
    EXPECT_EQ(run.out, "");
    const auto log = readWholeFile(folder.file("run.log"));
    EXPECT_NE(log.find("100\tstop"), std::string::npos) << log;
}

// getline yields no empty line after the final line break, so back() is the last real entry. An
// empty log gives an empty list, which callers must rule out before using front() or back().
std::vector<std::string> logLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(readWholeFile(path));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The real game, from its title into the name screen, stopped by --until.
TEST(SimProgram, RunsTheGameUntilTheStopTime) {
    TemporaryFolder folder;
    const SimResult run =
        runSim(folder,
               "--keys - --until 1500 --log run.log --shot end:end.png --shot 600:title.pcx -- /N",
               "# past the title\n700 SPACE\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = logLines(folder.file("run.log"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "0\tmode\tgraphics");
    EXPECT_EQ(lines.back(), "1500\tstop");
    const auto space = std::find(lines.begin(), lines.end(), "700\tkey\tSPACE");
    ASSERT_NE(space, lines.end());
    // The search begins at the key entry, so text shown before the space bar does not count.
    EXPECT_TRUE(std::any_of(space, lines.end(), [](const std::string& l) {
        return l.find("\ttext\t") != std::string::npos;
    }));
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("\tnote\t") != std::string::npos;
    })) << "/N: no sound";
    EXPECT_GT(std::filesystem::file_size(folder.file("end.png")), 1000u);
    // A PCX header takes 128 bytes, so a larger file holds picture data too. file_size throws if
    // the file was never written, which also fails the test.
    EXPECT_GT(std::filesystem::file_size(folder.file("title.pcx")), 128u);
}

// A screen file is told by its ending in any case, as on DOS.
TEST(SimProgram, ScreenFileEndingsInAnyCase) {
    TemporaryFolder folder;
    const SimResult run =
        runSim(folder, "--until 100 --shot 50:A.Pcx --shot end:B.PnG --shot end:C.tXt -- /N");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(std::filesystem::file_size(folder.file("A.Pcx")), 128u);
    EXPECT_GT(std::filesystem::file_size(folder.file("B.PnG")), 1000u);
    // The text form has 25 rows, and an empty row is just its line break, without padding blanks.
    EXPECT_EQ(readWholeFile(folder.file("C.tXt")), std::string(25, '\n'));
}

TEST(SimProgram, SameSeedAndScriptGiveTheSameRun) {
    const std::string keys = "700 SPACE\n+200 \"ANN\" ENTER\n";
    std::string logs[2];
    for (auto& log : logs) {
        TemporaryFolder folder; // each run starts without a score file
        const SimResult run = runSim(folder, "--seed 7 --keys - --until 2500 --log run.log", keys);
        EXPECT_EQ(run.status, 0) << run.err;
        // The log is copied out here because the folder lives only for this pass of the loop.
        log = readWholeFile(folder.file("run.log"));
    }
    // Two empty logs would be equal as well, so the comparison below needs this check first.
    EXPECT_FALSE(logs[0].empty());
    EXPECT_EQ(logs[0], logs[1]);
}

// An executable that cannot be read takes the path of a missing library:
// the error report, then status 1 after the space bar.
TEST(SimProgram, AnUnreadableExecutableGivesTheErrorReport) {
    TemporaryFolder folder;
    // The key waits for the report's own prompt, so the test does not depend on when the report
    // appears.
    writeWholeFile(folder.file("keys.txt"), "@\"Press Spacebar\" SPACE\n");
    // Two ways to be unreadable: a path that exists but is a folder, and a name that is not there.
    for (const std::string& exe : {folder.path().string(), folder.file("missing")}) {
        const SimResult run = runSim(folder, "--keys keys.txt --until 6000 --exe '" + exe + "'");
        EXPECT_EQ(run.status, 1) << exe << ": " << run.err;
        EXPECT_NE(run.err.find("Error >>>"), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace zarnix::sim
