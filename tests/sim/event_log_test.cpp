// SPDX-License-Identifier: GPL-3.0-or-later
// The event log's lines: fields, escapes, and notes written in time order.
#include "platform/event_log.h"

#include "platform/backend.h"
#include "platform/kit.h"
#include "tests/support/still_backend.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace zarnix::sim {
namespace {

TEST(EventLog, Escapes) {
    // The control-character case passes its length, 5, because the leading zero byte would
    // otherwise end the string at once. In the last case "\xcd" and "A" are separate literals,
    // since A is a hex digit and would be read as part of the escape.
    const std::pair<std::string, std::string> cases[] = {
        {"PLAIN text ~!", "PLAIN text ~!"},
        {"a\tb", "a\\tb"},
        {"back\\slash", "back\\\\slash"},
        {std::string("\x00\x1f\x7f\x80\xff", 5), "\\x00\\x1F\\x7F\\x80\\xFF"},
        {"\xcd"
         "A",
         "\\xCDA"},
    };
    for (const auto& [raw, written] : cases) {
        EXPECT_EQ(escapeLogText(raw), written);
    }
}

class EventLogLines : public ::testing::Test {
  protected:
    // The log asks for the time through this lambda at each use, so a test moves the clock just by
    // assigning `now`. `out` must stay declared before `log`, which is built from it.
    EventLogLines() : out(std::tmpfile()), log([this] { return now; }, out) {}
    ~EventLogLines() override { std::fclose(out); }

    // Returns everything logged so far. The flush and rewind are needed before the same stream can
    // be read back from its start.
    std::string written() {
        std::fflush(out);
        std::rewind(out);
        std::string text;
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) {
            text.append(buffer, n);
        }
        return text;
    }

    std::int64_t now = 0;
    std::FILE* out;
    EventLog log;
};

TEST_F(EventLogLines, EveryKindOfLine) {
    // The clock counts microseconds, 10,000 to a hundredth, and the log drops the remainder.
    now = 12'345; // 1.2345 hundredths: written as 1
    log.text(10, 20, 3, 1, "HELLO");
    log.textScreen(1, 2, 7, 0, "  Error >>> 1");
    log.picture(13, 0, -200);
    // An extended key is two bytes, zero and a scan code, so the length is given explicitly; 0x48
    // is logged by its name, UP.
    log.key(std::string("\0\x48", 2));
    log.key("\\");
    log.effect(1007);
    log.mode(true);
    log.file("/tmp/a\\b/ZARNIX.SCO");
    log.shown();
    // 99,999 / 10,000 gives 9, which shows that times are cut off and not rounded to 10.
    now = 99'999;
    log.exit(1);
    log.stop();
    EXPECT_EQ(written(),
              "1\ttext\t10\t20\t3\t1\tHELLO\n"
              "1\ttscreen\t1\t2\t7\t0\t  Error >>> 1\n"
              "1\tpicture\t13\t0\t-200\n"
              "1\tkey\tUP\n"
              "1\tkey\t\\\\\n"
              "1\teffect\t1007\n"
              "1\tmode\tgraphics\n"
              "1\tfile\t/tmp/a\\\\b/ZARNIX.SCO\n"
              "1\tshown\n"
              "9\texit\t1\n"
              "9\tstop\n");
}

TEST_F(EventLogLines, NotesWaitForTheirStart) {
    now = 10'000;
    // Frequency and length are rounded to whole numbers: 261.63 becomes 262 and 437.5 becomes 438.
    log.note(261.63, 437.5, 10'000); // sounds now
    log.note(293.66, 437.5, 510'000);
    log.note(0, 500, 1'010'000); // a rest
    log.text(0, 0, 3, 1, "DRAWN WHILE THE TUNE PLAYS");
    // The note due at 510,000 is still held here. The mode line at 60 must bring it out first, as
    // 51, to keep the log in time order.
    now = 600'000;
    log.mode(false);
    now = 2'000'000;
    // No further line follows to push out the rest due at 1,010,000, so it is asked for directly
    // and appears at 101.
    log.writeNotesUntil(now);
    EXPECT_EQ(written(),
              "1\tnote\t262\t438\n"
              "1\ttext\t0\t0\t3\t1\tDRAWN WHILE THE TUNE PLAYS\n"
              "51\tnote\t294\t438\n"
              "60\tmode\ttext\n"
              "101\tnote\t0\t500\n");
}

TEST_F(EventLogLines, NotesStoppedBeforeTheyStartNeverSound) {
    log.note(440, 100, 0);
    log.note(440, 100, 100'000);
    log.note(440, 100, 200'000);
    now = 150'000;
    log.writeNotesUntil(now);
    // At 150,000 the notes of 0 and 100,000 have been written and the one of 200,000 is discarded.
    // Were it still held, the exit line at 90 would bring it out as 20.
    log.dropNotesAfter(now);
    now = 900'000;
    log.exit(0);
    EXPECT_EQ(written(), "0\tnote\t440\t100\n10\tnote\t440\t100\n90\texit\t0\n");
}

TEST(EventLogWatcher, SeesEveryDrawnStringEvenWithoutAFile) {
    EventLog log([] { return 0; }, nullptr);
    std::vector<std::string> seen;
    // The watcher gets the bare string from both graphics and text mode, without position or
    // colours.
    log.watchText([&seen](std::string_view s) { seen.emplace_back(s); });
    log.text(0, 0, 1, 2, "GRAPHICS");
    log.textScreen(1, 1, 7, 0, "TEXT MODE");
    log.note(440, 10, 5'000'000); // nothing held back without a file
    EXPECT_EQ(seen, (std::vector<std::string>{"GRAPHICS", "TEXT MODE"}));
}

// The window and the page: the program's events into the lines handed over,
// and its exit status last, also when it ends by a ProgramExit.
TEST(EventLogOfARun, EndsWithTheExitStatus) {
    for (const bool thrown : {false, true}) {
        std::vector<std::string> lines;
        EventLog log([] { return 20'000; },
                     [&lines](std::string_view line) { lines.emplace_back(line); });
        test_support::StillBackend backend;
        Kit kit(backend);
        // Both endings must look alike from outside: a returned 4 and a thrown ProgramExit{4} each
        // give status 4 and a last line "exit 4".
        const int status = runWithEventLog(kit, &log, [thrown](Kit& k) {
            k.setGraphicsMode(1);
            if (thrown) {
                throw ProgramExit{4};
            }
            return 4;
        });
        EXPECT_EQ(status, 4);
        EXPECT_EQ(lines, (std::vector<std::string>{"2\tmode\tgraphics", "2\texit\t4"}));
    }
}

// The window's idle line: once after other lines, and while the display
// lags behind only after the frame that brings it up to date.
TEST(EventLogIdle, OnceAndOnlyWithTheDisplayCurrent) {
    std::vector<std::string> lines;
    bool current = false;
    EventLog log([] { return 0; }, [&lines](std::string_view line) { lines.emplace_back(line); });
    log.noKey(); // zarnix-sim's log: never idle
    // From here on idle lines are possible, but only while this callback says the display is
    // current.
    log.alsoLogIdle([&current] { return current; });
    log.text(0, 0, 1, 1, "DRAWN");
    // Writes nothing, because `current` is still false although a line has just been logged.
    log.noKey();
    current = true;
    log.shown();
    log.noKey();
    log.text(0, 0, 1, 1, "AGAIN");
    log.noKey();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"0\ttext\t0\t0\t1\t1\tDRAWN",
                                        "0\tshown",
                                        "0\tidle",
                                        "0\ttext\t0\t0\t1\t1\tAGAIN",
                                        "0\tidle"}));
}

} // namespace
} // namespace zarnix::sim
