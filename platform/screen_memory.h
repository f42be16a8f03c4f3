// SPDX-License-Identifier: GPL-3.0-or-later
// The last screen handed to the window or the browser page, so that a
// screen drawn again unchanged is not shown again, and a changed one is
// shown only where it changed.
#pragma once

#include "platform/kit.h"
#include "platform/screen_image.h"

#include <array>
#include <cstdint>

namespace zarnix {

class ScreenMemory {
  public:
    // What of `screen`'s image differs from the one remembered, which it
    // then remembers: nothing, the rect around the changed pixels, or the
    // whole image when none was known, the mode or palette changed, or the
    // text screen changed at all.
    PixelRect changedTo(const ScreenView& screen);

  private:
    PixelRect changedPixels(const ScreenView& screen) const;
    bool sameText(const ScreenView& screen) const;
    void remember(const ScreenView& screen);

    bool known_ = false;
    ScreenMode mode_ = ScreenMode::Text;
    std::array<std::uint8_t, screenWidth * screenHeight> pixels_{};
    std::array<std::uint8_t, 4> palette_{};
    std::array<TextCell, textColumns * textRows> cells_{};
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
};

// The whole image of a screen in `mode`.
PixelRect wholeImage(ScreenMode mode);

} // namespace zarnix
