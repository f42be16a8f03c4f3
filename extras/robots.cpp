// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/robots.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/catalogue.h"
#include "core/helpers.h"
#include "core/program.h"
#include "extras/extras_sites.h"
#include "platform/pictures.h"
#include "records/records.h"

namespace zarnix {

namespace {

// Stages the robot scenes that interrupt play, and the box shown while the game is paused.
// robotReward and countIdlePoll decide when a robot is due, and both work on the same idleCount,
// so right answers and idle passes feed one number. Each scene saves the screen, draws and
// animates over it, then restores it, so the game underneath needs no redrawing. The balloon scene
// keeps its place in robotRow and robotColumn, which the text and the eyes are positioned from.
// pauseGame repeats showPauseBox until that reports the space bar.
constexpr int lineLength = 16;
// The count may reach 999 quietly; the pass that makes it 1000 brings the nag.
constexpr int nagAfterPolls = 999;

using Message = std::array<std::string, 3>;

// Stands for the player's name, centred in the line.
constexpr std::string_view nameLine = "";

constexpr std::array<std::array<std::string_view, 3>, 10> praiseMessages{{
    {"    TERRIFIC    ", "      JOB!      ", nameLine},
    {"     THAT'S     ", "     RIGHT!     ", nameLine},
    {"      GOOD      ", "      ONE!      ", nameLine},
    {"   EXCELLENT!   ", "      WOW!      ", nameLine},
    {nameLine, "     SCORES     ", "     AGAIN!     "},
    {nameLine, "       IS       ", "    AWESOME!    "},
    {nameLine, "       IS       ", " THE  GREATEST! "},
    {"GREAT!!!!!!!!!!!", nameLine, "!!!!!!!!!!!GREAT"},
    {"YOWZA, YOWZA    ", nameLine, "    WOCKA, WOCKA"},
    {"CONGRATULATIONS,", nameLine, "YOU'RE THE BEST!"},
}};

constexpr std::array<std::array<std::string_view, 3>, 6> nagMessages{{
    {"HEY THERE, WHAT ", "ARE YOU WAITING ", "FOR, ANYWAY!?!? "},
    {"   I  HAVEN'T   ", "  GOT ALL DAY,  ", "   YOU  KNOW!   "},
    {"HELLO?    HELLO!", "     HELLO?     ", "HELLO!    HELLO?"},
    {"   IS  ANYONE   ", "   OUT  THERE   ", "   AWAKE  ???   "},
    {"I'M WAAAAAAAAAAA", "AAAAAAAAAAAAAAAA", "AAAAAAAAAAITING!"},
    {"PPPPPPPPPPPPPPPP", "PPPPPPPPPPPPPPPP", "PPPPPRESS A KEY!"},
}};

constexpr std::array<std::string_view, 7> carWords{
    "EXCELLENT!", "AWESOME!", "FANTASTIC!", "SPECTACULAR!", "GREAT!", "SUPERB!", "SPLENDID!",
};

// The special-name greetings of the message robot, between blank lines.
struct SpecialGreeting {
    RobotMode mode;
    std::string_view line;
};
constexpr std::array<SpecialGreeting, 2> specialGreetings{{
    {RobotMode::greetKlonk, "BEEP BOOP, KLONK"},
    {RobotMode::greetWobblix, "HOWDY, WOBBLIX! "},
}};

constexpr std::string_view risingScale =
    "MBMST200L64O3CO1CO3DO1CO3EO1CO3FO1CO3GO1CO3AO1CO3BO1CO4CO1CO4DO1CO4EO1CO4FO1CO4GO1CO4AO1CO4B";
constexpr std::string_view poleClick = "MBMST255L64O5CO1C";
constexpr std::string_view eyeCountdown = "987654321O";
constexpr char bullet = 7;

Message fromTable(const std::array<std::string_view, 3>& lines, const std::string& name) {
    Message message;
    for (size_t i = 0; i < lines.size(); ++i) {
        // An entry found empty is replaced by `name`; the others are copied as they stand, already
        // padded to the line length.
        message[i] = lines[i].empty() ? name : std::string(lines[i]);
    }
    return message;
}

// The pointer leads into the constant table and stays valid. Null means praise or nag, and
// messageRobot relies on that to choose the number of countdowns.
const SpecialGreeting* specialGreeting(RobotMode mode) {
    for (const SpecialGreeting& greeting : specialGreetings) {
        if (mode == greeting.mode) {
            return &greeting;
        }
    }
    return nullptr;
}

// The praise is drawn first; a nag or a special greeting takes its place.
Message buildMessage(Program& p, RobotMode mode) {
    const std::string name = centredName(p.records.playerName);
    Message message = fromTable(praiseMessages[static_cast<size_t>(p.random.below(10))], name);
    if (mode == RobotMode::nag) {
        message = fromTable(nagMessages[static_cast<size_t>(p.random.below(6))], name);
    } else if (const SpecialGreeting* greeting = specialGreeting(mode)) {
        const std::string blank(lineLength, ' ');
        message = {blank, std::string(greeting->line), blank};
    }
    return message;
}

void drawBalloonLines(Program& p, const Message& message) {
    Kit& kit = p.kit;
    // Text starts 17 cells left of the robot's column: columns 21 and 36, the ends of the range
    // messageRobot draws from, give x 24 and 144.
    const int x = 8 * (p.game.robotColumn - 17) - 8;
    const int y = 8 * p.game.robotRow - 8;
    for (size_t i = 0; i < message.size(); ++i) {
        selectFont(p, 2);
        checkKit(p, kit.setTextJustify(1, 8), site::robotText);
        checkKit(p, kit.setTextColours(2, 1), site::robotText);
        checkKit(p, kit.drawText(message[i], x, y + 8 * static_cast<int>(i)), site::robotText);
        // Font 1 is put back after each line, as the eyes and later text are drawn without
        // choosing a font.
        selectFont(p, 1);
    }
}

// An empty text leaves that eye as it is, which is how one eye can wink alone. The right eye sits
// two columns after the left.
void drawEyes(Program& p, std::string_view left, std::string_view right) {
    if (!left.empty()) {
        drawTextAt(p, p.game.robotRow, p.game.robotColumn, left, 1);
    }
    if (!right.empty()) {
        drawTextAt(p, p.game.robotRow, p.game.robotColumn + 2, right, 1);
    }
}

// The eyes count down from 9 and open; a wink of the left, the right or
// both eyes follows, and they open again.
void countDownAndWink(Program& p) {
    playMusic(p, risingScale);
    for (char c : eyeCountdown) {
        const std::string eye(1, c);
        drawEyes(p, eye, eye);
        pause(p, 5, site::robotDelay);
    }
    pause(p, 50, site::robotDelay);
    // 1 winks the left eye, 2 the right and 3 both: the left is skipped only for 2, the right only
    // for 1.
    const int wink = p.random.below(3, 1);
    drawEyes(p, wink != 2 ? "-" : "", wink > 1 ? "-" : "");
    playEffect(p, Effect::tick);
    pause(p, 50, site::robotDelay);
    drawEyes(p, "O", "O");
    playEffect(p, Effect::blip);
    pause(p, 50, site::robotDelay);
}

// The tall robot rises from the bottom edge beside the right margin.
void raiseTallRobot(Program& p) {
    // The lower edge stays at 199 while the upper one climbs a pixel at a time, so the strip grows
    // from 1 row to 160. The pauses alone take 1.6 seconds.
    for (int y = 199; y >= 40; --y) {
        checkKit(p, p.kit.copyBufferToScreen(picture::tallRobot, 0, 0, 249, y, 264, 199),
                 site::tallRobotRise);
        if (y % 3 == 0) {
            playMusic(p, poleClick);
        }
        pause(p, 1, site::robotDelay);
    }
}

// The banner grows leftwards out of the robot's hands, its right end at
// x 245, between two rows of bullets.
void growBanner(Program& p) {
    // Must come first: it leaves the praise in messageLine, which the next line wraps in bullets.
    praiseLine(p, PraiseLength::shortLine);
    const std::string line = bullet + p.game.messageLine + bullet;
    Kit& kit = p.kit;
    checkKit(p, kit.setTextJustify(1, 8), site::robotText);
    checkKit(p, kit.setTextColours(0, 3), site::robotText);
    for (int i = 1; i <= static_cast<int>(line.size()); ++i) {
        // Each added character moves the start 8 pixels left: one character starts at 237, ten at
        // 165. A line of 30 characters, bullets included, starts at 5; a longer one would begin
        // left of the screen.
        const int x = 8 * (30 - i) + 5;
        const std::string bullets(static_cast<size_t>(i), bullet);
        checkKit(p, kit.drawText(line.substr(0, static_cast<size_t>(i)), x, 54), site::robotText);
        checkKit(p, kit.drawText(bullets, x, 46), site::robotText);
        checkKit(p, kit.drawText(bullets, x, 62), site::robotText);
        // The pitch climbs with the banner, 5 hertz per character from 105.
        playTone(p, 5.0 * i + 100.0, 1.0);
        pause(p, 5, site::robotDelay);
    }
}

Effect windingRun(Random& random) {
    return random.below(2) == 0 ? Effect::windingUp : Effect::windingDown;
}

void drawCarBand(Program& p) {
    Kit& kit = p.kit;
    kit.fillBox(8, 82, 311, 129, 1);
    // Set in by 2 pixels on each side, which leaves the first box as a border.
    kit.fillBox(10, 84, 309, 127, 0);
    const std::string_view word = carWords[static_cast<size_t>(p.random.below(7))];
    // Font 3 stays selected on return; showCarRobot goes back to font 1 when the drive is over.
    selectFont(p, 3);
    checkKit(p, kit.setTextColours(p.random.below(3, 1), 1), site::carRobotText);
    checkKit(p, kit.setTextFlags(32), site::carRobotText);
    checkKit(p, kit.setTextJustify(2, 4), site::carRobotText);
    checkKit(p, kit.drawText(word, 160, 106), site::carRobotText);
}

// Each frame is put three times, one pixel further each time; the frames
// follow 2, 3, 1, 2, ...
void driveCar(Program& p) {
    int frame = 1;
    // 75 frames of three pixels each; the last picture is put at x 236.
    for (int x = 12; x <= 234; x += 3) {
        toggleSound(p);
        frame = frame % 3 + 1;
        for (int dx = 0; dx < 3; ++dx) {
            // Frames count from 1, and the car pictures have consecutive numbers from
            // firstSmallCar.
            checkKit(p, p.kit.putPicture(picture::firstSmallCar + frame - 1, x + dx, 85),
                     site::carRobotDrive);
            pause(p, 2, site::robotDelay);
        }
        playEffect(p, Effect::tick);
    }
}

// Each effect kind accepts its own direction codes: 4 or 8 for the first group, 1 or 2 for the
// second. Kind 7 adds 0 or 4 to 5 or 6 and so gives 5, 6, 9 or 10, and kind 9 takes the default 0.
int pauseDirection(Random& random, int kind) {
    switch (kind) {
    case 0:
    case 3:
    case 4:
    case 5:
        return random.below(2) * 4 + 4;
    case 1:
    case 2:
    case 6:
    case 8:
        return random.below(2, 1);
    case 7: {
        const int first = random.below(2, 5);
        return first + random.below(2) * 4;
    }
    default:
        return 0;
    }
}

// One showing of the pause box at a random place with effect kind `kind`;
// true when the space bar came during the three seconds it stays.
bool showPauseBox(Program& p, int kind) {
    Kit& kit = p.kit;
    // Saved anew for every showing, so that restoring removes this box before the next one appears
    // elsewhere.
    saveScreen(p);
    const int x = p.random.below(231, 10);
    const int y = p.random.below(141, 10);
    kit.setEffectDelay(2);
    kit.setEffectGrain(2);
    kit.setEffectKind(kind);
    kit.showWithEffect(picture::pauseBox, x, y, pauseDirection(p.random, kind));
    bool spaceBar = false;
    // Sixty waits of 5 hundredths make the three seconds. The space bar ends them early; other
    // keys are read and dropped.
    for (int i = 0; i < 60 && !spaceBar; ++i) {
        pause(p, 5, site::pauseDelay);
        p.keys.currentKey = readKeyUpper(p.kit);
        spaceBar = p.keys.currentKey == " ";
    }
    restoreScreen(p);
    return spaceBar;
}

} // namespace

std::string centredName(std::string_view name) {
    std::string line(name);
    // A space goes on both sides at once, so an odd length overshoots to 17 and the cut takes one
    // space off the right: "BOB" gets 7 spaces before and 6 after. A name over 16 characters keeps
    // its first 16.
    while (line.size() < lineLength) {
        line = " " + line + " ";
    }
    return line.substr(0, lineLength);
}

void robotReward(Program& p) {
    if (!p.config.robotsOn) {
        return;
    }
    // Counts 1 to 4 return at once and 5 to 10 have an even chance of a robot. A count already at
    // 10 or more, whether from answers or from idle passes, skips this block and brings one for
    // certain.
    int& count = p.game.idleCount;
    if (count <= 9) {
        ++count;
        if (count < 5 || p.random.rnd() < 0.5) {
            return;
        }
    }
    count = 0;
    switch (p.random.below(3)) {
    case 0:
        messageRobot(p, RobotMode::praise);
        break;
    case 1:
        showTallRobot(p);
        break;
    default:
        showCarRobot(p);
        break;
    }
}

bool countIdlePoll(Program& p) {
    if (++p.game.idleCount <= nagAfterPolls) {
        return false;
    }
    messageRobot(p, RobotMode::nag);
    // The count starts over even with robots off, when messageRobot returns without showing
    // anything.
    p.game.idleCount = 0;
    return true;
}

void waitIdlyForKey(Program& p, int site) {
    // The limit is the number of passes left before the nag, but at least 1 in case the count is
    // already beyond it.
    const int passes = p.kit.delayUntilKey(1, std::max(1, nagAfterPolls + 1 - p.game.idleCount));
    checkKit(p, passes, site);
    // The last pass is left for countIdlePoll to add, so the nag test stays in one place. From 990
    // with no key, 10 passes make the count 999 here and 1000 there, which nags.
    p.game.idleCount += passes - 1;
    countIdlePoll(p);
}

void messageRobot(Program& p, RobotMode mode) {
    if (!p.config.robotsOn) {
        return;
    }
    saveScreen(p);
    // Rows 4 to 20 and columns 21 to 36. The place must be set before any drawing, as the fill,
    // the text and the eyes all take it from here.
    p.game.robotRow = p.random.below(17, 4);
    p.game.robotColumn = p.random.below(16, 21);
    const Message message = buildMessage(p, mode);
    showPicture(p, PictureCode::robotBalloon);
    // The fill point follows the robot's cell: row 4 and column 21 give 162, 14. It comes after
    // the picture, which it colours.
    p.kit.tileFill(8 * p.game.robotColumn - 6, 8 * p.game.robotRow - 18, makeRandomText(p, 4), 3);
    drawBalloonLines(p, message);
    // A special greeting gets one countdown, praise and nags get three. Each has two seconds of
    // pauses.
    const int showings = specialGreeting(mode) != nullptr ? 1 : 3;
    for (int i = 0; i < showings; ++i) {
        countDownAndWink(p);
    }
    restoreScreen(p);
}

void showTallRobot(Program& p) {
    saveScreen(p);
    raiseTallRobot(p);
    growBanner(p);
    pause(p, 50, site::robotDelay);
    playEffect(p, windingRun(p.random));
    pause(p, 50, site::robotDelay);
    restoreScreen(p);
}

void showCarRobot(Program& p) {
    saveScreen(p);
    drawCarBand(p);
    playEffect(p, windingRun(p.random));
    pause(p, 100, site::robotDelay);
    driveCar(p);
    selectFont(p, 1);
    restoreScreen(p);
}

void pauseGame(Program& p) {
    // Drops keys typed earlier, so that a waiting space does not end the pause at once.
    flushKeys(p);
    int kind = 0;
    while (!showPauseBox(p, kind)) {
        // Steps through effect kinds 0 to 9 and starts again.
        kind = (kind + 1) % 10;
    }
    // The space that ended the pause is cleared so the game does not take it as a move.
    p.keys.currentKey.clear();
    resumeScreen(p);
}

} // namespace zarnix
