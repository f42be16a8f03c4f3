// The last screen handed to the window, so that a screen drawn again
// unchanged is not shown again.
#pragma once

#include "platform/kit.h"

#include <array>
#include <cstdint>

namespace zarnix {

class ScreenMemory {
  public:
    // True when `screen` differs from the one remembered (or none is), which
    // it then remembers.
    bool changedTo(const ScreenView& screen);

  private:
    bool same(const ScreenView& screen) const;

    bool known_ = false;
    ScreenMode mode_ = ScreenMode::Text;
    std::array<std::uint8_t, screenWidth * screenHeight> pixels_{};
    std::array<std::uint8_t, 4> palette_{};
    std::array<TextCell, textColumns * textRows> cells_{};
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
};

} // namespace zarnix
