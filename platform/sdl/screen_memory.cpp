/*
 * Compares each screen with a stored copy and overwrites the copy only when something differs, so
 * the caller learns whether there is anything new to show.
 */
#include "platform/sdl/screen_memory.h"

#include <algorithm>

namespace zarnix {

namespace {

bool sameCell(const TextCell& a, const TextCell& b) {
    return a.character == b.character && a.foreground == b.foreground &&
           a.background == b.background;
}

} // namespace

// Without known_, a first screen equal to the members' initial values would count as unchanged and
// never be shown.
bool ScreenMemory::same(const ScreenView& screen) const {
    return known_ && screen.mode == mode_ && screen.cursorRow == cursorRow_ &&
           screen.cursorColumn == cursorColumn_ &&
           std::equal(screen.palette.begin(), screen.palette.end(), palette_.begin()) &&
           std::equal(screen.pixels.begin(), screen.pixels.end(), pixels_.begin()) &&
           std::equal(screen.textCells.begin(), screen.textCells.end(), cells_.begin(), sameCell);
}

bool ScreenMemory::changedTo(const ScreenView& screen) {
    if (same(screen)) {
        return false;
    }
    known_ = true;
    mode_ = screen.mode;
    cursorRow_ = screen.cursorRow;
    cursorColumn_ = screen.cursorColumn;
    // The screen's own lengths bound these copies, so its palette may hold at most the 4 entries
    // of palette_.
    std::copy(screen.palette.begin(), screen.palette.end(), palette_.begin());
    std::copy(screen.pixels.begin(), screen.pixels.end(), pixels_.begin());
    std::copy(screen.textCells.begin(), screen.textCells.end(), cells_.begin());
    return true;
}

} // namespace zarnix
