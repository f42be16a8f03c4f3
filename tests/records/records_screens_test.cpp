// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdio>
#include <string>

#include "records/score_format.h"
#include "tests/support/screen_test.h"

namespace zarnix::testing {
namespace {

// Plays scripted keys into the roster editor, the high score screen and the certificate, then
// checks what was drawn, sounded and stored. A test passes run a script, a step that prepares the
// Program and a step that opens the screen; afterwards it reads the event log, the records or the
// score file. Text checks go through texts, which turns log lines into Drawn values, and logged,
// which puts expected text in the log's form. The pixel checks run one script twice: the first log
// supplies the times, which go into shotTimes before the second run takes the pictures.
void noChange(Program&) {}
void choose(Program& p) {
    choosePlayer(p);
}

// Slots count from 1 in these tests and from 0 in the array, so slot(records, 1) reads
// rosterNames[0]; k must be 1 or more.
std::string slot(const PlayerRecords& records, int k) {
    return records.rosterNames[static_cast<std::size_t>(k - 1)];
}

// A drawn string as the event log writes it: codes above 126 as \xHH.
std::string logged(const std::string& text) {
    std::string out;
    // Reading as unsigned char keeps code 180 at 180, so it prints as \xB4; a signed char would
    // make it negative and it would be escaped wrongly.
    for (unsigned char c : text) {
        // Control codes are escaped as well, so the arrow code 24 becomes \x18.
        if (c > 126 || c < 32) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Wraps the code in a string so that + joins text; adding bare codes would sum the numbers.
std::string ch(int code) {
    return std::string(1, static_cast<char>(code));
}

// One text event with its numbers parsed. The text keeps the log's escapes, so an expected string
// holding special codes must pass through logged before it is compared.
struct Drawn {
    long time;
    int x, y, colour;
    std::string text;
};

// Keeps the log's order, on which the tests rely to follow a screen as it builds. Fields 0, 1 and
// 2 are x, y and colour and field 4 is the text; field 3 is not used here.
std::vector<Drawn> texts(const std::vector<Event>& lines) {
    std::vector<Drawn> drawn;
    for (const Event& line : lines) {
        if (line.kind == "text") {
            drawn.push_back({line.time,
                             std::stoi(line.field(0)),
                             std::stoi(line.field(1)),
                             std::stoi(line.field(2)),
                             line.field(4)});
        }
    }
    return drawn;
}

class RosterTest : public ScreenTest {};

TEST_F(RosterTest, FirstStartNeedsATypedName) {
    // Enter on the blank slot makes neither counted sound: 1046 comes once, for Esc, and 1028
    // once, for the Enter after the name.
    run("@\"TO MOVE!\" +50 ESC\n+20 ENTER\n+20 \"Ann\" ENTER\n", noChange, choose);
    EXPECT_EQ(records.playerName, "Ann");
    EXPECT_EQ(slot(records, 1), "Ann" + std::string(13, ' '));
    EXPECT_EQ(countEffect(1046), 1) << "Esc with no player is refused";
    EXPECT_EQ(countEffect(1028), 1) << "only the last Enter leaves";
    EXPECT_TRUE(std::filesystem::exists(scorePath())) << "an edited roster is saved";
}

TEST_F(RosterTest, EnterTrimsTheSlot) {
    run("@\"TO MOVE!\" +50 \"  ANN LEE   \" ENTER\n", noChange, choose);
    EXPECT_EQ(records.playerName, "ANN LEE");
    // Trimming applies to playerName alone. The slot keeps the two typed leading spaces and is
    // padded to 16: 2 + 7 + 7.
    EXPECT_EQ(slot(records, 1), "  ANN LEE       ");
}

TEST_F(RosterTest, TwentyCharactersEndInTheLastColumn) {
    run("@\"TO MOVE!\" +50 \"ABCDEFGHIJKLMNOPQRST\" ENTER\n", noChange, choose);
    // A slot has 16 columns. A to O fill the first 15, then P, Q, R, S and T each land in column
    // 16 and overwrite one another, which leaves T.
    EXPECT_EQ(slot(records, 1), "ABCDEFGHIJKLMNOT");
}

TEST_F(RosterTest, BackspaceInTheFirstColumnBlanksIt) {
    auto prepare = [](Program& p) { p.records.rosterNames[0] = fitText("XAVIER", 16); };
    run("@\"TO MOVE!\" +50 BKSP ENTER\n", prepare, choose);
    // With no column to the left, the X is blanked where it stands and the rest does not shift;
    // the leading space then goes when Enter trims the name.
    EXPECT_EQ(slot(records, 1), fitText(" AVIER", 16));
    EXPECT_EQ(records.playerName, "AVIER");
}

TEST_F(RosterTest, RefusedKeysChangeNothing) {
    auto prepare = [](Program& p) {
        p.records.rosterNames[0] = fitText("ANN", 16);
        p.records.rosterNames[9] = fitText("ZED", 16);
    };
    // { | } ~ and Tab; Page Up on slot 1; Page Down on slot 10 (reached by Up).
    run("@\"TO MOVE!\" +50 \"{|}~\" TAB PGUP UP PGDN\n+20 ENTER\n", prepare, choose);
    // Four characters, Tab, Page Up and Page Down make 4 + 1 + 1 + 1 = 7. Up from slot 1 is not
    // among them: it wraps to slot 10, which is how Enter picks ZED.
    EXPECT_EQ(countEffect(1046), 7);
    EXPECT_EQ(records.playerName, "ZED");
    EXPECT_EQ(slot(records, 1), fitText("ANN", 16));
    EXPECT_FALSE(std::filesystem::exists(scorePath())) << "nothing was edited";
}

TEST_F(RosterTest, MovingAloneNeverSaves) {
    auto prepare = [](Program& p) {
        p.records.rosterNames[2] = fitText("CAT", 16);
        p.records.playerName = "ANN";
    };
    // Page Up brings the pointer back to slot 1, so the last two Downs end on slot 3, where CAT
    // stands. The player changes from ANN to CAT, yet that alone writes no file.
    run("@\"TO MOVE!\" +50 DOWN DOWN DOWN UP LEFT RIGHT HOME END PGDN PGUP DOWN DOWN ENTER\n",
        prepare,
        choose);
    EXPECT_EQ(records.playerName, "CAT");
    EXPECT_FALSE(std::filesystem::exists(scorePath()));
}

TEST_F(RosterTest, EnterOnAnEmptySlotForgetsThePlayer) {
    auto prepare = [](Program& p) {
        p.records.rosterNames[0] = fitText("BOB", 16);
        p.records.playerName = "BOB";
    };
    run("@\"TO MOVE!\" +50 DOWN ENTER\n+20 ESC\n+20 UP ENTER\n", prepare, choose);
    // BOB is the player both before and after, so the final name can't show that he was forgotten.
    // The single refused Esc, pressed between the two Enters, does.
    EXPECT_EQ(countEffect(1046), 1) << "Esc refused once the player is forgotten";
    EXPECT_EQ(records.playerName, "BOB");
}

TEST_F(RosterTest, EscKeepsThePlayerButSavesEdits) {
    // BOB stands in no slot: the current player need not be on the roster for Esc to leave with
    // him.
    auto prepare = [](Program& p) { p.records.playerName = "BOB"; };
    run("@\"TO MOVE!\" +50 DOWN \"EVE\" ESC\n", prepare, choose);
    EXPECT_EQ(records.playerName, "BOB");
    EXPECT_EQ(slot(records, 2), fitText("EVE", 16));
    EXPECT_TRUE(std::filesystem::exists(scorePath()));
}

TEST_F(RosterTest, AltDErasesTheSlot) {
    auto prepare = [](Program& p) {
        p.records.rosterNames[0] = fitText("ANN", 16);
        p.records.rosterNames[1] = fitText("BOB", 16);
        // A current player is needed here, since Esc is refused without one and the screen would
        // not close.
        p.records.playerName = "ANN";
    };
    run("@\"TO MOVE!\" +50 DOWN ALT-D\n+50 ESC\n", prepare, choose);
    EXPECT_EQ(countEffect(1056), 1);
    EXPECT_EQ(slot(records, 2), std::string(16, ' '));
    EXPECT_TRUE(std::filesystem::exists(scorePath()));
}

// The arrows of the help panel turn one place on ticks 1, 6, 11 and 16 of
// 21, one tick a pass of 5 hundredths; the stripes in the pointer run
// through frames 2, 3, 1, 2, ... from the first pass.
TEST_F(RosterTest, ArrowsTurnAndStripesRunWhileWaiting) {
    auto prepare = [](Program& p) { p.records.playerName = "ANN"; };
    const std::string script = "@\"TO MOVE!\" +300 ESC\n";
    run(script, prepare, choose);
    std::vector<Drawn> arrows;
    for (const Drawn& d : texts(log)) {
        // The position picks the arrow line out of everything else the screen draws.
        if (d.x == 240 && d.y == 136) {
            arrows.push_back(d);
        }
    }
    // Each string is the one before with its first arrow moved to the end, so the fourth turn
    // leads back to the first.
    const std::array<std::string, 4> turns{
        logged(ch(24) + " " + ch(26) + " " + ch(25) + " " + ch(27)),
        logged(ch(26) + " " + ch(25) + " " + ch(27) + " " + ch(24)),
        logged(ch(25) + " " + ch(27) + " " + ch(24) + " " + ch(26)),
        logged(ch(27) + " " + ch(24) + " " + ch(26) + " " + ch(25))};
    // Ticks 1, 6, 11 and 16 lie 5 apart, and from 16 to tick 1 of the next round is 21 - 16 + 1 =
    // 6. At 5 hundredths a pass the gaps are 25, 25, 25 and 30.
    const std::array<long, 4> passesToNext{5, 5, 5, 6};
    // Six turns cover a whole round, its longer gap and the start of the next round.
    ASSERT_GE(arrows.size(), 6u);
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        EXPECT_EQ(arrows[i].text, turns[i % 4]) << i;
        EXPECT_EQ(arrows[i].colour, 3);
        if (i + 1 < arrows.size()) {
            EXPECT_EQ(arrows[i + 1].time - arrows[i].time, 5 * passesToNext[i % 4]) << i;
        }
    }

    const long firstPass = arrows[0].time;
    // Passes are 5 apart, so these times fall 2 hundredths into passes 1 to 4, clear of the
    // moments when the picture changes. They hold for the second run because it repeats the same
    // script.
    shotTimes = {firstPass + 2, firstPass + 7, firstPass + 12, firstPass + 17};
    run(script, prepare, choose);
    // A dot is colour 0 and a digit is the colour itself, the same form in which the pixels are
    // read back below.
    const std::array<std::string_view, 3> rows{
        "..3..3..3..3..3..3..3..", ".3..3..3..3.3..3..3..3.", "3..3..3..3...3..3..3..3"};
    // Row order of frames 1, 2 and 3 in the rows above.
    const std::array<std::array<int, 7>, 4> frames{
        {{}, {0, 1, 2, 0, 2, 1, 0}, {1, 2, 0, 1, 0, 2, 1}, {2, 0, 1, 2, 1, 0, 2}}};
    const std::array<int, 4> shownFrame{2, 3, 1, 2};
    for (std::size_t pass = 0; pass < shotTimes.size(); ++pass) {
        Picture screen = screenAt(shotTimes[pass]);
        ASSERT_EQ(screen.width, 320);
        const auto& frame = frames[static_cast<std::size_t>(shownFrame[pass])];
        for (int y = 0; y < 7; ++y) {
            std::string seen;
            for (int x = 0; x < 23; ++x) {
                int colour = screen.at(157 + x, 16 + y);
                seen += colour == 0 ? '.' : static_cast<char>('0' + colour);
            }
            EXPECT_EQ(seen, rows[static_cast<std::size_t>(frame[static_cast<std::size_t>(y)])])
                << "pass " << pass << " row " << y;
        }
    }
}

class HighScoreScreenTest : public ScreenTest {};

// The table builds from the bottom; then the markers beside the new entry run
// through 180..193 in opposite directions, and every 11th pass changes their
// colour and swaps the prompt's form.
TEST_F(HighScoreScreenTest, BottomUpBuildThenRunningMarkers) {
    auto prepare = [](Program& p) {
        p.game.currentGame = Game::vaders;
        // The vaders table is index 2. A score of 150 goes between 200 and 100, so the new entry
        // has rows both above and below it.
        p.records.scoreTables[2] = {
            scoreEntry("ANN", 300), scoreEntry("BOB", 200), scoreEntry("CAT", 100)};
        p.game.gameScore = 150;
        p.records.playerName = "ZOE";
    };
    run("@\"PRESS SPACEBAR TO CONTINUE\" +100 SPACE\n", prepare, [](Program& p) {
        recordGameResult(p);
    });
    // A line is the name padded to 16 followed by the score set right in 10 places.
    const std::string markedLine = "ZOE" + std::string(13, ' ') + "       150";
    const std::string prompt = "PRESS SPACEBAR TO CONTINUE";

    std::vector<Drawn> drawn = texts(log);
    // This index runs on through the whole test: title, four rows and prompt are used up first,
    // and the marker loop starts at whatever was drawn after them.
    std::size_t i = 0;
    ASSERT_EQ(drawn[i++].text, "ZARNIXVADERS HIGH SCORES");
    // Rank 1 stands at y 24 and each lower rank 16 further down, so rank 4 at 72 comes first. The
    // markers begin at 180 and 187, which is what the formulas below give for pass 0.
    const std::array<std::pair<int, std::string>, 4> built{{
        {72, "CAT" + std::string(13, ' ') + "       100"},
        {56, logged(ch(180) + " " + markedLine + " " + ch(187))},
        {40, "BOB" + std::string(13, ' ') + "       200"},
        {24, "ANN" + std::string(13, ' ') + "       300"},
    }};
    for (const auto& [y, text] : built) {
        EXPECT_EQ(drawn[i].y, y);
        EXPECT_EQ(drawn[i++].text, text);
    }
    EXPECT_EQ(drawn[i].y, 184);
    EXPECT_EQ(drawn[i++].text, prompt) << "the rows of empty entries stay blank";

    std::vector<int> effects;
    for (const Event& line : linesOf("effect")) {
        effects.push_back(std::stoi(line.field(0)));
    }
    // After 1007 there is one sound per row in drawing order: CAT 1033, the new entry 1010, BOB
    // 1033 and ANN 1033.
    EXPECT_EQ(effects, (std::vector<int>{1007, 1033, 1010, 1033, 1033}));

    int pass = 0;
    int promptRedraws = 0;
    for (; i < drawn.size(); ++i) {
        // A prompt redraw is not a pass of its own; it must come straight after pass 11, 22 and so
        // on, hence the continue before pass is raised.
        if (drawn[i].y == 184) {
            ++promptRedraws;
            EXPECT_EQ(pass % 11, 0) << "prompt after pass " << pass;
            EXPECT_EQ(drawn[i].colour, 3);
            // Odd redraws use letters with 70 added, so P, code 80, is logged as \x96 for 150;
            // even redraws go back to plain letters.
            std::string form = promptRedraws % 2 == 1 ? logged(std::string(1, prompt[0] + 70))
                                                      : std::string(1, prompt[0]);
            EXPECT_EQ(drawn[i].text.substr(0, form.size()), form) << promptRedraws;
            continue;
        }
        ++pass;
        int left = 180 + pass % 14;
        // The right marker runs down: pass 1 gives 186, pass 7 gives 180 and pass 8 gives 193. In
        // C++ -1 % 14 is -1, so 14 is added before the second remainder.
        int right = 180 + ((7 - pass) % 14 + 14) % 14;
        EXPECT_EQ(drawn[i].y, 56);
        EXPECT_EQ(drawn[i].text, logged(ch(left) + " " + markedLine + " " + ch(right))) << pass;
        // Passes 1 to 11 are colour 1, 12 to 22 colour 2 and 23 to 33 colour 3, after which colour
        // 1 returns.
        EXPECT_EQ(drawn[i].colour, 1 + (pass - 1) / 11 % 3) << pass;
    }
    // Thirty passes reach all three colours and take the markers through two full rounds of 14.
    EXPECT_GE(pass, 30);
    EXPECT_EQ(promptRedraws, pass / 11);
}

TEST_F(HighScoreScreenTest, FirstResultIsMarkedAndOnlySpaceLeaves) {
    auto prepare = [](Program& p) {
        p.game.currentGame = Game::pede;
        p.game.gameScore = 1234;
        p.records.playerName = "ANN";
    };
    run("@\"PRESS SPACEBAR TO CONTINUE\" +50 ENTER ESC A\n+50 SPACE\n", prepare, [](Program& p) {
        recordGameResult(p);
    });
    EXPECT_TRUE(drew("ZARNIXPEDE HIGH SCORES"));
    // The doubled backslash is meant: the log holds the four characters \xB4 for code 180, not the
    // byte itself.
    EXPECT_TRUE(drew("\\xB4 ANN" + std::string(13, ' ') + "      1234 \\xBB"));
    EXPECT_EQ(countEffect(1010), 1);
    EXPECT_EQ(countEffect(1033), 0) << "empty entries draw nothing";
    EXPECT_GE(returnedAt, keyTime("SPACE"));
    EXPECT_GT(keyTime("SPACE"), keyTime("ENTER"));
    // The mark belongs to one showing, so the rank is cleared by the time the screen has closed,
    // while the score stays in table 1.
    EXPECT_EQ(records.newEntryRank, noEntryRank);
    EXPECT_EQ(records.scoreTables[1][0].score, 1234);
    EXPECT_TRUE(std::filesystem::exists(scorePath()));
}

TEST_F(HighScoreScreenTest, AResultThatDoesNotEnterShowsNothing) {
    auto prepare = [](Program& p) {
        // Zero does not enter even an empty table. No screen opens, so the script has no key to
        // send.
        p.game.gameScore = 0;
        p.records.playerName = "ANN";
    };
    run("", prepare, [](Program& p) { recordGameResult(p); });
    EXPECT_FALSE(drew("HIGH SCORES"));
    EXPECT_FALSE(std::filesystem::exists(scorePath()));
}

class CertificateTest : public ScreenTest {};

TEST_F(CertificateTest, DateScoreAndClosingKeys) {
    auto prepare = [](Program& p) { p.problem.operatorSet = "+-+-"; };
    // The date given last fixes what the certificate prints, and the script waits for that same
    // text before it sends the second Space.
    run(
        "@\"THE CERTIFICATE SCREEN\" +20 ENTER ESC\n+20 SPACE\n@\"DECEMBER 20, 2026\" +20 SPACE\n"
        "+50 ENTER\n",
        prepare,
        [](Program& p) { showCertificate(p, -50, "ANN", Game::climber); },
        "2026-12-20T09:30:00");
    EXPECT_TRUE(drew("SCORE =-50"));
    EXPECT_TRUE(drew("ADDITION & SUBTRACTION"));
    EXPECT_TRUE(drew("DECEMBER 20, 2026"));
    EXPECT_GE(returnedAt, keyTime("ENTER") + 100) << "space did not close the certificate";
    EXPECT_EQ(countEffect(1012), 2);
}

// The two winking faces; and "!" saves the certificate itself, without the
// question box, before the game's screen comes back unchanged.
TEST_F(CertificateTest, FacesWinkAndACaptureReturnsToTheGame) {
    auto prepare = [](Program& p) {
        p.problem.operatorSet = "////";
        // Two colours give the game's screen a pattern, so a screen that came back blank would
        // fail the comparison.
        p.kit.fillBox(0, 0, 319, 199, 2);
        p.kit.fillBox(100, 60, 220, 140, 1);
    };
    bool restored = false;
    auto certificate = [&restored](Program& p) {
        const auto before = p.kit.state().screen;
        showCertificate(p, 42, "ANN", Game::pede);
        restored = p.kit.state().screen == before;
    };
    const std::string script = "@\"THE CERTIFICATE SCREEN\" +20 SPACE\n"
                               "@\"/ / DIVISION / /\" +100 !\n"
                               "@\"SCREEN WILL BE\" +20 y\n";
    const auto here = std::filesystem::current_path();
    // TEMP.PCX is looked for in folder below, so both runs work from there; the old directory is
    // put back after the second.
    std::filesystem::current_path(folder);
    run(script, prepare, certificate);
    EXPECT_TRUE(restored);

    std::vector<std::tuple<int, int, std::string>> eyes;
    for (const Drawn& d : texts(log)) {
        if (d.text == "O" || d.text == "-") {
            EXPECT_EQ(d.colour, 3);
            eyes.emplace_back(d.x, d.y, d.text);
        }
    }
    // Each face has its eyes 12 and 28 right of its corner and 13 below: the face at (36, 43) has
    // them at (48, 56) and (64, 56). The second face winks the left eye and the third the right.
    const std::vector<std::tuple<int, int, std::string>> expected{{48, 56, "O"},
                                                                  {64, 56, "O"},
                                                                  {248, 56, "-"},
                                                                  {264, 56, "O"},
                                                                  {48, 144, "O"},
                                                                  {64, 144, "-"},
                                                                  {248, 144, "O"},
                                                                  {264, 144, "O"}};
    EXPECT_EQ(eyes, expected);
    std::vector<std::pair<int, int>> faces;
    for (const Event& line : linesOf("picture")) {
        if (line.field(0) == "1") {
            faces.emplace_back(std::stoi(line.field(1)), std::stoi(line.field(2)));
        }
    }
    EXPECT_EQ(faces,
              (std::vector<std::pair<int, int>>{{36, 43}, {236, 43}, {36, 131}, {236, 131}}));

    // One hundredth before the key, the certificate is complete and the question box has not yet
    // been drawn.
    shotTimes = {keyTime("!") - 1};
    run(script, prepare, certificate);
    std::filesystem::current_path(here);
    std::ifstream in(folder / "TEMP.PCX", std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    Picture saved;
    // A picture that can't be decoded ends the test here, before its pixels are compared.
    ASSERT_GE(decodePcx(bytes, saved), 0);
    EXPECT_EQ(saved.pixels, screenAt(shotTimes[0]).pixels);
    EXPECT_EQ(saved.at(9, 29), 3) << "the certificate's outer frame";
}

} // namespace
} // namespace zarnix::testing
