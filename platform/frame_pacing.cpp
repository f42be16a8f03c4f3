#include "platform/frame_pacing.h"

#include <algorithm>
#include <climits>

namespace zarnix {

namespace {

constexpr std::int64_t cursorBlinkMicros = 266'667; // as the PC's, about 16 frames

int imageWidth(bool textMode) {
    return wholeImage(textMode ? ScreenMode::Text : ScreenMode::Graphics).width;
}

} // namespace

FramePacing::FramePacing()
    : staged_(static_cast<std::size_t>(textScreenWidth) * screenHeight, 0),
      stagedWithCursor_(staged_), changed_(wholeImage(ScreenMode::Text)) {}

void FramePacing::stage(const ScreenView& screen) {
    const PixelRect changed = remembered_.changedTo(screen);
    if (changed.empty()) {
        return;
    }
    const bool textMode = screen.mode == ScreenMode::Text;
    const auto size = static_cast<std::size_t>(imageWidth(textMode)) * screenHeight;
    changed_ = textMode == textMode_ ? unite(changed_, changed) : changed;
    textMode_ = textMode;
    staged_.resize(size);
    if (textMode) {
        renderScreenInto(screen, staged_.data(), false);
        stagedWithCursor_.resize(size);
        renderScreenInto(screen, stagedWithCursor_.data(), true);
    } else {
        renderGraphicsRows(screen, staged_.data(), changed.y, changed.y + changed.height);
    }
    pending_ = true;
}

bool FramePacing::cursorPhase(std::int64_t now) const {
    return textMode_ && now / cursorBlinkMicros % 2 == 0;
}

std::int64_t FramePacing::nextFrameMicros() const {
    const std::int64_t frameDue = lastShown_ + frameMicros_;
    std::int64_t next = pending_ ? frameDue : INT64_MAX;
    if (textMode_) {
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

// The cursor's blinking changes the whole text image.
StagedFrame FramePacing::takeFrame(std::int64_t now) {
    const bool cursor = cursorPhase(now);
    if (textMode_ && cursor != shownCursor_) {
        changed_ = wholeImage(ScreenMode::Text);
    }
    shownCursor_ = cursor;
    const StagedFrame frame{shownCursor_ ? stagedWithCursor_ : staged_, imageWidth(textMode_),
                            changed_};
    changed_ = {};
    pending_ = false;
    lastShown_ = now;
    return frame;
}

} // namespace zarnix
