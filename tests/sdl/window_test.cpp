// The SDL window under Xvfb: the test pattern of zarnix_sdl_probe appears
// with the right colours at 4:3, crisp and letterboxed, and keys typed
// through xdotool arrive as PC keys.
#include "tests/platform_core/scratch_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace zarnix {
namespace {

using testing::readWholeFile;
using testing::ScratchFolder;
using testing::writeWholeFile;

constexpr int rootWidth = 1280;
constexpr int rootHeight = 1024;

const char* driveScript = R"(probe=$1; out=$2
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" "$probe" "$out/keys.txt" "$out/ready" 2>"$out/probe.err" &
pid=$!
for i in $(seq 150); do [ -s "$out/ready" ] && break; sleep 0.1; done
sleep 0.5
import -window root "$out/opened.png"
wid=$(xdotool search --name "Zarnix probe" | head -1)
xdotool windowsize "$wid" 1200 600
sleep 0.7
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

Screenshot load(const ScratchFolder& folder, const std::string& png) {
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

TEST(SdlWindow, PatternKeysAndSound) {
    for (const char* tool : {"xvfb-run", "xdotool", "import", "stream"}) {
        if (!have(tool)) {
            GTEST_SKIP() << tool << " is not installed";
        }
    }
    ScratchFolder folder;
    writeWholeFile(folder.file("drive.sh"), driveScript);
    const std::string command = "xvfb-run -a -s '-screen 0 " + std::to_string(rootWidth) + "x" +
                                std::to_string(rootHeight) + "x24' sh '" + folder.file("drive.sh") +
                                "' '" + ZARNIX_SDL_PROBE + "' '" + folder.path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << readWholeFile(folder.file("probe.err"));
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

    if (readWholeFile(folder.file("ready")) == "audio\n") {
        const std::string audio = readWholeFile(folder.file("audio.raw"));
        int loud = 0;
        for (std::size_t i = 0; i + 4 <= audio.size(); i += 4) {
            float sample;
            std::memcpy(&sample, audio.data() + i, 4);
            loud += std::abs(sample) > 0.05f;
        }
        EXPECT_GT(loud, 8000) << "the bell: a quarter second of square wave";
    }
}

} // namespace
} // namespace zarnix
