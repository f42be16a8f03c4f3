// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the window first opens: the largest whole multiple of 320 x 240
// (the 4:3 screen, each pixel square and crisp) that fits the display's
// usable area with room for the window's own frame, at least 320 x 240;
// three times over where the display cannot tell its area. It is placed
// so that the framed window, not the bare one, sits in the middle: window
// managers put the frame where the window asked to be.

namespace zarnix {

struct WindowSize {
    int width = 0;
    int height = 0;
};

struct WindowPlace {
    int x = 0;
    int y = 0;
    WindowSize size;
};

inline constexpr WindowSize unknownDisplayWindow{960, 720};
// Room left for a window manager's title bar and borders, which the window
// cannot know before it is shown.
inline constexpr int frameWidthAllowance = 16;
inline constexpr int frameHeightAllowance = 40;

constexpr WindowSize firstWindowSize(int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0) {
        return unknownDisplayWindow;
    }
    const int across = (usableWidth - frameWidthAllowance) / 320;
    const int down = (usableHeight - frameHeightAllowance) / 240;
    const int scale = across < down ? across : down;
    return scale < 1 ? WindowSize{320, 240} : WindowSize{320 * scale, 240 * scale};
}

constexpr WindowPlace firstWindowPlace(int usableX, int usableY, int usableWidth,
                                       int usableHeight) {
    const WindowSize size = firstWindowSize(usableWidth, usableHeight);
    const auto start = [](int origin, int room, int taken) {
        return room > taken ? origin + (room - taken) / 2 : origin;
    };
    return {start(usableX, usableWidth, size.width + frameWidthAllowance),
            start(usableY, usableHeight, size.height + frameHeightAllowance), size};
}

} // namespace zarnix
