// SPDX-License-Identifier: GPL-3.0-or-later
// The screens a window or a page is handed, staged for showing: rendered to
// RGB where they changed, shown at most once a display refresh, and in
// text mode with the cursor blinking as the PC's. The backend asks when the
// next frame is due, and takes it when it is.
#pragma once

#include "platform/kit.h"
#include "platform/screen_image.h"
#include "platform/screen_memory.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zarnix {

// A frame to show: `image` (width x 200, 0xRRGGBB), of which only `changed`
// differs from the frame shown before.
struct StagedFrame {
    std::span<const std::uint32_t> image;
    int width = 0;
    PixelRect changed;
};

class FramePacing {
  public:
    // Until the program hands over its first screen, a black text screen
    // is staged; it waits for the program's first wait, and by then holds
    // the program's first screen.
    FramePacing();

    // The display's refresh: frames at most this often.
    void setFrameMicros(std::int64_t micros) { frameMicros_ = micros; }
    // A screen handed over; one exactly as the last one stages nothing.
    // Returns whether the display holds it already (nothing new, nothing
    // waiting to be shown), when no frame will come for it.
    bool stage(const ScreenView& screen);
    // The shown image was lost (the window resized or uncovered): the next
    // frame is due all the same.
    void showAgain() { pending_ = true; }
    // Whether every screen staged has been shown.
    bool showsAll() const { return !pending_; }

    // When, on the backend's clock, the next frame falls due (INT64_MAX
    // when none will without a new screen).
    std::int64_t nextFrameMicros() const;
    bool frameDue(std::int64_t now) const;
    // The frame due at `now`, counted as shown then.
    StagedFrame takeFrame(std::int64_t now);

  private:
    bool cursorPhase(std::int64_t now) const;
    void rememberCursor(const ScreenView& screen);
    void showCursor(bool shown);

    // The latest screen, rendered without the text cursor: the size of its
    // mode's image, no more.
    std::vector<std::uint32_t> staged_;
    // The text cursor: an underline in its cell's colour over the pixels
    // kept here.
    PixelRect cursorLine_;
    std::uint32_t cursorColour_ = 0;
    std::vector<std::uint32_t> underCursor_;
    bool textMode_ = true;
    PixelRect changed_;       // what changed since the last frame shown
    ScreenMemory remembered_; // the screen last staged
    bool pending_ = true;     // staged but not shown yet
    bool shownCursor_ = false;
    std::int64_t lastShown_ = -1'000'000;
    std::int64_t frameMicros_ = 16'667;
};

} // namespace zarnix
