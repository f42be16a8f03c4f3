// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL window under Xvfb: the test pattern of zarnix_sdl_probe appears
// with the right colours at 4:3, crisp and letterboxed, keys typed through
// xdotool arrive as PC keys, and a missing sound device changes no timing.
// The game itself opens its window, takes keys, and ends with status 0 when
// the window is closed; without a display it says so in one line.
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <sys/wait.h>

namespace zarnix {

using test_support::readWholeFile;
using test_support::TemporaryFolder;
using test_support::writeWholeFile;
namespace {

const std::string awaitEvent = std::string(ZARNIX_BUILD_DIR) + "/tests/zarnix_await_event";

constexpr int rootWidth = 1280;
constexpr int rootHeight = 1024;

// The scripts wait for the probe's event log (zarnix_await_event): the
// ready file written, and a frame shown after a change of the window.
const char* driveScript = R"(probe=$1; out=$2; audio=$3; await=$4
[ -n "$5" ] && export AUDIODEV="$5"
log="$out/events.log"; : >"$log"
ZARNIX_EVENT_LOG="$log" SDL_AUDIODRIVER=$audio SDL_DISKAUDIOFILE="$out/audio.raw" "$probe" "$out/keys.txt" "$out/ready" 2>"$out/probe.err" &
pid=$!
"$await" "$log" 0 30 file ready >/dev/null || exit 1
import -window root "$out/opened.png"
wid=$(xdotool search --name "Zarnix probe" | head -1)
before=$(wc -l <"$log")
xdotool windowsize --sync "$wid" 1200 600
"$await" "$log" "$before" 30 shown >/dev/null || exit 1
import -window root "$out/resized.png"
xdotool windowfocus --sync "$wid"
xdotool key --delay 80 q Up alt+d alt+5 shift+a F1 Return BackSpace Tab Escape
wait $pid
echo $? > "$out/status"
)";

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

struct Screenshot {
    std::string rgb;
    std::uint32_t at(int x, int y) const {
        const auto* p = reinterpret_cast<const std::uint8_t*>(rgb.data()) +
                        (static_cast<std::size_t>(y) * rootWidth + x) * 3;
        return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
    }
};

struct Box {
    int left = rootWidth, top = rootHeight, right = -1, bottom = -1; // right, bottom inclusive
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Screenshot load(const TemporaryFolder& folder, const std::string& png) {
    const std::string raw = folder.file(png + ".rgb");
    const std::string command =
        "stream -map rgb -storage-type char '" + folder.file(png) + "' '" + raw + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    Screenshot shot{readWholeFile(raw)};
    EXPECT_EQ(shot.rgb.size(), static_cast<std::size_t>(rootWidth) * rootHeight * 3);
    return shot;
}

constexpr std::array<std::uint32_t, 4> patternColours{0x0000AA, 0xAA0000, 0x00AA00, 0xFFFF55};

// The bounding box of each quarter's colour; fails on any pixel inside the
// picture that is none of them (a blurred edge).
std::array<Box, 4> quarters(const Screenshot& shot) {
    std::array<Box, 4> boxes;
    for (int y = 0; y < rootHeight; ++y) {
        for (int x = 0; x < rootWidth; ++x) {
            const std::uint32_t c = shot.at(x, y);
            for (std::size_t q = 0; q < 4; ++q) {
                if (c == patternColours[q]) {
                    Box& b = boxes[q];
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x);
                    b.bottom = std::max(b.bottom, y);
                }
            }
        }
    }
    int strays = 0;
    for (int y = boxes[0].top; y <= boxes[3].bottom; ++y) {
        for (int x = boxes[0].left; x <= boxes[3].right; ++x) {
            const std::uint32_t c = shot.at(x, y);
            strays +=
                std::find(patternColours.begin(), patternColours.end(), c) == patternColours.end();
        }
    }
    EXPECT_EQ(strays, 0) << "colours between the quarters: not crisp";
    return boxes;
}

void expectPicture(const std::array<Box, 4>& q, int width, int height) {
    const int halfW = width / 2;
    const int halfH = height / 2;
    for (const Box& b : q) {
        EXPECT_EQ(b.width(), halfW);
        EXPECT_EQ(b.height(), halfH);
    }
    EXPECT_EQ(q[1].left, q[0].left + halfW);
    EXPECT_EQ(q[1].top, q[0].top);
    EXPECT_EQ(q[2].left, q[0].left);
    EXPECT_EQ(q[2].top, q[0].top + halfH);
    EXPECT_EQ(q[3].left, q[1].left);
    EXPECT_EQ(q[3].top, q[2].top);
}

const char* missingTool() {
    for (const char* tool : {"Xvfb", "xdotool", "import", "stream"}) {
        if (!have(tool)) {
            return tool;
        }
    }
    return nullptr;
}

// Runs `script` with `arguments` under an Xvfb screen of its own.
int underXvfb(const TemporaryFolder& folder, const char* script, const std::string& arguments) {
    writeWholeFile(folder.file("drive.sh"), script);
    const std::string command = ZARNIX_SOURCE_DIR "/tests/support/own_display -screen " +
                                std::to_string(rootWidth) + "x" + std::to_string(rootHeight) +
                                "x24 sh '" + folder.file("drive.sh") + "' " + arguments;
    return std::system(command.c_str());
}

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

// Runs `script` with the probe and the folder for its files.
int probeUnderXvfb(const TemporaryFolder& folder, const char* script) {
    return underXvfb(folder,
                     script,
                     quoted(ZARNIX_SDL_PROBE) + " " + quoted(folder.path().string()) + " " +
                         quoted(awaitEvent));
}

struct ProbeReport {
    std::string sound; // "audio" or "silent"
    long tuneMicros = -1;
    std::string renderer;
    std::string deviceBetweenNotes; // "paused" or "running"
};

ProbeReport probeReport(const TemporaryFolder& folder) {
    std::istringstream ready(readWholeFile(folder.file("ready")));
    ProbeReport report;
    ready >> report.sound >> report.tuneMicros >> report.renderer >> report.deviceBetweenNotes;
    return report;
}

// Under Xvfb the only accelerated renderer is a software rasterizer, so the
// window takes SDL's software renderer unless the accelerated one is forced.
bool acceleratedForced() {
    const char* asked = std::getenv("ZARNIX_RENDERER");
    return asked != nullptr && std::string(asked) == "accelerated";
}

constexpr long sevenEighthsOfHalfASecond = 437'500;

TEST(SdlWindow, PatternKeysAndSound) {
    if (const char* tool = missingTool()) {
        GTEST_SKIP() << tool << " is not installed";
    }
    TemporaryFolder folder;
    ASSERT_EQ(underXvfb(folder,
                        driveScript,
                        quoted(ZARNIX_SDL_PROBE) + " " + quoted(folder.path().string()) + " disk " +
                            quoted(awaitEvent)),
              0)
        << readWholeFile(folder.file("probe.err"));
    EXPECT_EQ(readWholeFile(folder.file("status")), "0\n")
        << readWholeFile(folder.file("probe.err"));

    // Opened at 960 x 720: each quarter 480 x 360, so pixels 1.2 times as tall as wide.
    const auto opened = quarters(load(folder, "opened.png"));
    expectPicture(opened, 960, 720);

    // Made wide: the 4:3 picture fills the height, bars left and right.
    const Screenshot resized = load(folder, "resized.png");
    const auto wide = quarters(resized);
    expectPicture(wide, 800, 600);
    EXPECT_EQ(resized.at(wide[0].left - 1, wide[0].top), 0x000000u);
    EXPECT_EQ(resized.at(wide[1].right + 1, wide[1].top), 0x000000u);
    EXPECT_EQ(wide[0].left - 200, opened[0].left) << "bars of 200 pixels at each side";

    // q, Up, Alt+D, Alt+5, shift+a, F1, Enter, Backspace, Tab, Esc.
    EXPECT_EQ(readWholeFile(folder.file("keys.txt")),
              "71\n0048\n0020\n007c\n41\n003b\n0d\n08\n09\n1b\n");

    const ProbeReport report = probeReport(folder);
    EXPECT_GE(report.tuneMicros, sevenEighthsOfHalfASecond);
    if (acceleratedForced()) {
        EXPECT_NE(report.renderer, "software");
    } else {
        EXPECT_EQ(report.renderer, "software");
    }
    if (report.sound == "audio") {
        // Between the note and the bell the device rests; both are heard,
        // each losing at most the one step of 30 ms by which the audio
        // clock catches up when the disk driver's own pace lags.
        EXPECT_EQ(report.deviceBetweenNotes, "paused");
        const std::string audio = readWholeFile(folder.file("audio.raw"));
        int loud = 0;
        for (std::size_t i = 0; i + 4 <= audio.size(); i += 4) {
            float sample;
            std::memcpy(&sample, audio.data() + i, 4);
            loud += std::abs(sample) > 0.05f;
        }
        constexpr double noteAndBellSeconds = 0.4375 + 0.25;
        constexpr double catchUpSeconds = 0.035;
        EXPECT_GT(loud, (noteAndBellSeconds - 2 * catchUpSeconds) * 48'000);
        EXPECT_LT(loud, (noteAndBellSeconds + catchUpSeconds) * 48'000);
    }
}

const char* framesScript = R"(probe=$1; out=$2
"$probe" --frames "$out/frames" 2>"$out/probe.err"
)";

// A frame is shown only when the screen changed, at most once per display
// refresh, and for the blinking cursor of the text screen.
TEST(SdlWindow, FramesOnlyWhenTheScreenChanges) {
    if (const char* tool = missingTool()) {
        GTEST_SKIP() << tool << " is not installed";
    }
    TemporaryFolder folder;
    ASSERT_EQ(probeUnderXvfb(folder, framesScript), 0) << readWholeFile(folder.file("probe.err"));
    std::istringstream frames(readWholeFile(folder.file("frames")));
    std::string word;
    long still = -1, changing = -1, cursor = -1;
    frames >> word >> still >> word >> changing >> word >> cursor;
    EXPECT_EQ(still, 0) << "a screen drawn again unchanged";
    EXPECT_GE(changing, 30) << "a screen changed a hundred times a second";
    EXPECT_LE(changing, 61);
    EXPECT_GE(cursor, 3) << "the cursor blinks about four times a second";
    EXPECT_LE(cursor, 5);
}

const char* silenceScript = R"(probe=$1; out=$2
SDL_AUDIODRIVER=dummy "$probe" --silence "$out/threads" 2>"$out/probe.err"
)";

// A silent game keeps no audio thread waking to mix silence; the next note
// brings the device back.
TEST(SdlWindow, NoAudioThreadWhileSilent) {
    if (const char* tool = missingTool()) {
        GTEST_SKIP() << tool << " is not installed";
    }
    TemporaryFolder folder;
    ASSERT_EQ(probeUnderXvfb(folder, silenceScript), 0) << readWholeFile(folder.file("probe.err"));
    std::istringstream threads(readWholeFile(folder.file("threads")));
    std::string word;
    int silent = -1, sounding = -1;
    threads >> word >> silent >> word >> sounding;
    EXPECT_EQ(silent, 0);
    EXPECT_GE(sounding, 1);
}

const char* paintScript = R"(probe=$1; out=$2; await=$3
for how in partial whole; do
  log="$out/$how.log"; : >"$log"
  ZARNIX_EVENT_LOG="$log" "$probe" --paint "$out/$how.ready" $how 2>>"$out/probe.err" &
  pid=$!
  "$await" "$log" 0 30 file ready >/dev/null || exit 1
  import -window root "$out/$how.png"
  wait $pid || exit 1
done
)";

// Small changes shown one by one, each drawn only where it changed, leave
// the window exactly as the same screen drawn whole, at a size that scales
// by no whole number either way.
TEST(SdlWindow, ChangesDrawnWhereTheyChangedLeaveTheWholePicture) {
    if (const char* tool = missingTool()) {
        GTEST_SKIP() << tool << " is not installed";
    }
    TemporaryFolder folder;
    ASSERT_EQ(probeUnderXvfb(folder, paintScript), 0) << readWholeFile(folder.file("probe.err"));
    const Screenshot partial = load(folder, "partial.png");
    const Screenshot whole = load(folder, "whole.png");
    long differing = 0;
    for (int y = 0; y < rootHeight; ++y) {
        for (int x = 0; x < rootWidth; ++x) {
            differing += partial.at(x, y) != whole.at(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_NE(whole.at(rootWidth / 2, rootHeight / 2), 0x000000u) << "the picture is there";
}

// The probe starts once the window manager has (its startup command).
const char* fullscreenScript = R"(probe=$1; out=$2; await=$3
log="$out/events.log"; : >"$log"
cat >"$out/probe.sh" <<PROBE
ZARNIX_EVENT_LOG="$log" SDL_AUDIODRIVER=dummy "$probe" "$out/keys.txt" "$out/ready" 2>"$out/probe.err"
echo \$? >"$out/status"
PROBE
openbox --startup "sh $out/probe.sh" >/dev/null 2>&1 &
"$await" "$log" 0 30 file ready >/dev/null || exit 1
wid=$(xdotool search --name "Zarnix probe" | head -1)
xdotool windowfocus --sync "$wid"
# A frame shown after the picture came to fill the screen, and back.
toggled() {
  before=$(wc -l <"$log")
  xdotool key alt+Return
  "$await" "$log" "$before" 30 shown >/dev/null || exit 1
  import -window root "$out/$1.png"
}
toggled full
toggled back
xdotool key Escape
"$await" "$log" 0 30 exit >/dev/null
)";

// Alt+Enter under a window manager: the whole screen, the picture 4:3 and
// crisp between black bars; again, the window as it was.
TEST(SdlWindow, FullScreenKeepsThePictureCrispAndFourThree) {
    if (const char* tool = missingTool()) {
        GTEST_SKIP() << tool << " is not installed";
    }
    if (!have("openbox")) {
        GTEST_SKIP() << "no window manager (openbox) to make the window fill the screen";
    }
    TemporaryFolder folder;
    ASSERT_EQ(probeUnderXvfb(folder, fullscreenScript), 0)
        << readWholeFile(folder.file("probe.err"));
    const Screenshot full = load(folder, "full.png");
    const auto whole = quarters(full);
    expectPicture(whole, rootWidth, rootWidth * 3 / 4);
    EXPECT_EQ(whole[0].left, 0);
    EXPECT_EQ(whole[0].top, (rootHeight - rootWidth * 3 / 4) / 2);
    EXPECT_EQ(full.at(0, whole[0].top - 1), 0x000000u) << "a black bar above";
    EXPECT_EQ(full.at(0, whole[2].bottom + 1), 0x000000u) << "and below";
    expectPicture(quarters(load(folder, "back.png")), 960, 720);
}

// No sound device (ALSA asked for a card that is not there): the window
// opens all the same, the note still takes its time, and standard error
// holds one line saying the game plays silently, not the complaints of the
// sound library.
TEST(SdlWindow, WithoutASoundDeviceTheTimingStaysAndOneLineSaysSo) {
    if (const char* tool = missingTool()) {
        GTEST_SKIP() << tool << " is not installed";
    }
    TemporaryFolder folder;
    ASSERT_EQ(underXvfb(folder,
                        driveScript,
                        quoted(ZARNIX_SDL_PROBE) + " " + quoted(folder.path().string()) + " alsa " +
                            quoted(awaitEvent) + " no-such-card"),
              0);
    const std::string err = readWholeFile(folder.file("probe.err"));
    EXPECT_EQ(readWholeFile(folder.file("status")), "0\n") << err;
    const ProbeReport report = probeReport(folder);
    EXPECT_EQ(report.sound, "silent");
    EXPECT_GE(report.tuneMicros, sevenEighthsOfHalfASecond);
    EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

const std::string gamePath = std::string(ZARNIX_BUILD_DIR) + "/zarnix";

int exitStatus(int raw) {
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(GameWindow, WithoutADisplayOneLineAndStatusOne) {
    TemporaryFolder folder;
    const std::string command = "cd " + quoted(folder.path().string()) +
                                " && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR"
                                " -u SDL_VIDEODRIVER " +
                                quoted(gamePath) + " 2>err.txt >/dev/null";
    EXPECT_EQ(exitStatus(std::system(command.c_str())), 1);
    const std::string err = readWholeFile(folder.file("err.txt"));
    EXPECT_NE(err.find("display"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// The title waits once its last scroll frame is shown, the name screen
// once it has drawn its last line (its event log, awaited as it comes).
const char* gameScript = R"(game=$1; out=$2; close=$3; await=$4
cd "$out"
: >events.log
ZARNIX_EVENT_LOG=events.log SDL_AUDIODRIVER=alsa AUDIODEV=no-such-card "$game" 2>"$out/game.err" &
pid=$!
seen=$("$await" events.log 0 60 picture '^3\t' 62) &&
  seen=$("$await" events.log "$seen" 60 shown) &&
  seen=$("$await" events.log "$seen" 60 idle) || exit 1
wid=$(xdotool search --name "Zarnix Math Games" | head -1)
import -window root "$out/title.png"
xdotool windowfocus --sync "$wid"
xdotool key space
seen=$("$await" events.log "$seen" 60 text 'ANYWHERE!') &&
  seen=$("$await" events.log "$seen" 60 shown) || exit 1
import -window root "$out/name.png"
"$close" "$wid"
wait $pid
echo $? > "$out/status"
)";

// How many pixels of the screenshot are not black.
long litPixels(const Screenshot& shot) {
    long lit = 0;
    for (int y = 0; y < rootHeight; ++y) {
        for (int x = 0; x < rootWidth; ++x) {
            lit += shot.at(x, y) != 0;
        }
    }
    return lit;
}

// The game as a player meets it: the title in the window, the space bar
// going on to the name screen, and the window's close button ending the
// program with status 0.
TEST(GameWindow, TitleThenSpaceThenCloseEndsWithStatusZero) {
    if (const char* tool = missingTool()) {
        GTEST_SKIP() << tool << " is not installed";
    }
#ifndef ZARNIX_CLOSE_WINDOW
    GTEST_SKIP() << "no X11 headers to build the close helper";
#else
    TemporaryFolder folder;
    ASSERT_EQ(underXvfb(folder,
                        gameScript,
                        quoted(gamePath) + " " + quoted(folder.path().string()) + " " +
                            quoted(ZARNIX_CLOSE_WINDOW) + " " + quoted(awaitEvent)),
              0);
    const std::string err = readWholeFile(folder.file("game.err"));
    EXPECT_EQ(readWholeFile(folder.file("status")), "0\n") << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "only the silent sound: " << err;

    const Screenshot title = load(folder, "title.png");
    const Screenshot name = load(folder, "name.png");
    EXPECT_GT(litPixels(title), 960L * 720 / 4) << "the title fills the window";
    EXPECT_TRUE(title.rgb != name.rgb) << "the space bar leads on from the title";
#endif
}

} // namespace
} // namespace zarnix
