// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_memory.h"

#include <algorithm>
#include <cstring>

namespace zarnix {

namespace {

// Finds out how much of a newly drawn screen must be shown by comparing it with a copy of the last
// one that differed. changedTo first rules out the cases that affect the whole image, then
// compares only what the current mode displays: cells and cursor for text, pixels for graphics.
// The copy is refreshed only when something changed, so each call's answer depends on the calls
// before it.
bool sameCell(const TextCell& a, const TextCell& b) {
    return a.character == b.character && a.foreground == b.foreground &&
           a.background == b.background;
}

} // namespace

PixelRect wholeImage(ScreenMode mode) {
    return {0, 0, mode == ScreenMode::Graphics ? screenWidth : textScreenWidth, screenHeight};
}

bool ScreenMemory::sameText(const ScreenView& screen) const {
    return screen.cursorRow == cursorRow_ && screen.cursorColumn == cursorColumn_ &&
           std::equal(screen.textCells.begin(), screen.textCells.end(), cells_.begin(), sameCell);
}

// The rows that differ, then the columns that differ within them.
PixelRect ScreenMemory::changedPixels(const ScreenView& screen) const {
    const auto row = [](const std::uint8_t* pixels, int y) { return pixels + y * screenWidth; };
    const std::uint8_t* now = screen.pixels.data();
    const std::uint8_t* was = pixels_.data();
    int top = 0;
    while (top < screenHeight && std::memcmp(row(now, top), row(was, top), screenWidth) == 0) {
        ++top;
    }
    // This return also protects the search for the bottom below, which has no bound of its own: it
    // stops at row top at the latest, because that row is known to differ.
    if (top == screenHeight) {
        return {};
    }
    int bottom = screenHeight;
    while (std::memcmp(row(now, bottom - 1), row(was, bottom - 1), screenWidth) == 0) {
        --bottom;
    }
    // Starts inside out, so the first differing row sets both edges. Later rows are searched only
    // outside the edges found so far, as only a difference there can widen the rect. With pixels
    // changed at (10, 5) and (300, 7), the result is {10, 5, 291, 3}.
    int left = screenWidth;
    int right = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* a = row(now, y);
        const std::uint8_t* b = row(was, y);
        for (int x = 0; x < left; ++x) {
            if (a[x] != b[x]) {
                left = x;
                break;
            }
        }
        for (int x = screenWidth - 1; x >= right; --x) {
            if (a[x] != b[x]) {
                right = x + 1;
                break;
            }
        }
    }
    return {left, top, right - left, bottom - top};
}

PixelRect ScreenMemory::changedTo(const ScreenView& screen) {
    PixelRect changed;
    // A palette change can recolour pixels whose stored values are the same, so comparing the
    // pixels would miss it.
    if (!known_ || screen.mode != mode_ ||
        !std::equal(screen.palette.begin(), screen.palette.end(), palette_.begin())) {
        changed = wholeImage(screen.mode);
    } else if (screen.mode == ScreenMode::Text) {
        changed = sameText(screen) ? PixelRect{} : wholeImage(screen.mode);
    } else {
        changed = changedPixels(screen);
    }
    // Data of the mode not displayed may differ from the copy unnoticed. That does no harm, since
    // a switch of mode gives the whole image and copies everything anew.
    if (!changed.empty()) {
        remember(screen);
    }
    return changed;
}

void ScreenMemory::remember(const ScreenView& screen) {
    known_ = true;
    mode_ = screen.mode;
    cursorRow_ = screen.cursorRow;
    cursorColumn_ = screen.cursorColumn;
    std::copy(screen.palette.begin(), screen.palette.end(), palette_.begin());
    std::copy(screen.pixels.begin(), screen.pixels.end(), pixels_.begin());
    std::copy(screen.textCells.begin(), screen.textCells.end(), cells_.begin());
}

} // namespace zarnix
