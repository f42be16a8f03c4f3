// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/frame_pacing.h"

#include <algorithm>
#include <climits>

namespace zarnix {

namespace {

// Renders handed-over screens into staged_ and gives them out as frames no closer together than
// frameMicros_. stage renders what changed and widens changed_; nextFrameMicros and frameDue tell
// the backend when to call takeFrame, which paints or lifts the cursor, returns the frame and
// empties changed_. The frame's image is a view of staged_, so it has to be used before the next
// stage or takeFrame.
constexpr std::int64_t cursorBlinkMicros = 266'667; // as the PC's, about 16 frames

int imageWidth(bool textMode) {
    return wholeImage(textMode ? ScreenMode::Text : ScreenMode::Graphics).width;
}

} // namespace

FramePacing::FramePacing()
    : staged_(static_cast<std::size_t>(textScreenWidth) * screenHeight, 0),
      changed_(wholeImage(ScreenMode::Text)) {}

bool FramePacing::stage(const ScreenView& screen) {
    const PixelRect changed = remembered_.changedTo(screen);
    if (changed.empty()) {
        return !pending_;
    }
    const bool textMode = screen.mode == ScreenMode::Text;
    const auto size = static_cast<std::size_t>(imageWidth(textMode)) * screenHeight;
    // Changes add up until a frame is taken; a rectangle from the other mode's image has no
    // meaning in the new one, so a switch drops it.
    changed_ = textMode == textMode_ ? unite(changed_, changed) : changed;
    if (textMode != textMode_) {
        staged_.assign(size, 0);
        staged_.shrink_to_fit();
    }
    textMode_ = textMode;
    if (textMode) {
        renderScreenInto(screen, staged_.data(), false);
        // Has to follow the rendering and come before showCursor paints, or underCursor_ would
        // keep pixels that are not the text's own.
        rememberCursor(screen);
    } else {
        renderGraphicsRows(screen, staged_.data(), changed.y, changed.y + changed.height);
    }
    pending_ = true;
    return false;
}

// The cursor's underline: the lowest pixel row of its cell.
void FramePacing::rememberCursor(const ScreenView& screen) {
    cursorLine_ = {};
    underCursor_.clear();
    // Rows and columns count from 1. Outside the screen underCursor_ stays empty, which makes
    // showCursor do nothing.
    if (screen.cursorRow < 1 || screen.cursorRow > textRows || screen.cursorColumn < 1 ||
        screen.cursorColumn > textColumns) {
        return;
    }
    // Row 2, column 3 gives x 16, y 15.
    cursorLine_ = {(screen.cursorColumn - 1) * 8, screen.cursorRow * 8 - 1, 8, 1};
    const TextCell& cell =
        screen.textCells[static_cast<std::size_t>(screen.cursorRow - 1) * textColumns +
                         screen.cursorColumn - 1];
    cursorColour_ = pcColourRgb(cell.foreground & 15);
    const auto at = staged_.begin() + cursorLine_.y * textScreenWidth + cursorLine_.x;
    underCursor_.assign(at, at + cursorLine_.width);
}

void FramePacing::showCursor(bool shown) {
    if (underCursor_.empty()) {
        return;
    }
    std::uint32_t* line = staged_.data() + cursorLine_.y * textScreenWidth + cursorLine_.x;
    for (int x = 0; x < cursorLine_.width; ++x) {
        line[x] = shown ? cursorColour_ : underCursor_[static_cast<std::size_t>(x)];
    }
    changed_ = unite(changed_, cursorLine_);
}

bool FramePacing::cursorPhase(std::int64_t now) const {
    // Shown from 0 to 266,666, hidden from 266,667 to 533,333, and so on.
    return textMode_ && now / cursorBlinkMicros % 2 == 0;
}

std::int64_t FramePacing::nextFrameMicros() const {
    const std::int64_t frameDue = lastShown_ + frameMicros_;
    std::int64_t next = pending_ ? frameDue : INT64_MAX;
    if (textMode_) {
        // The first phase change after the last frame: 300,000 gives 533,334.
        const std::int64_t blink = (lastShown_ / cursorBlinkMicros + 1) * cursorBlinkMicros;
        next = std::min(next, std::max(blink, frameDue));
    }
    return next;
}

bool FramePacing::frameDue(std::int64_t now) const {
    if (now - lastShown_ < frameMicros_) {
        return false;
    }
    return pending_ || (textMode_ && cursorPhase(now) != shownCursor_);
}

StagedFrame FramePacing::takeFrame(std::int64_t now) {
    shownCursor_ = cursorPhase(now);
    if (textMode_) {
        // Comes before the frame is built, as it adds the cursor's line to changed_.
        showCursor(shownCursor_);
    }
    const StagedFrame frame{staged_, imageWidth(textMode_), changed_};
    changed_ = {};
    pending_ = false;
    lastShown_ = now;
    return frame;
}

} // namespace zarnix
