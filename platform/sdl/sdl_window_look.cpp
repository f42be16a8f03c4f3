// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_window_look.h"

#include <cstdlib>

#include "window_icon.h"

namespace zarnix {

// A class set by the user's environment wins.
void nameWindowClass() {
    setenv("SDL_VIDEO_X11_WMCLASS", desktopId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktopId, 0);
}

void setWindowIcon(SDL_Window* window) {
    // The surface borrows the array's pixels without copying them, and its rows are packed, three
    // bytes a pixel.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(windowIconRgb), windowIconWidth, windowIconHeight, 24,
        windowIconWidth * 3, SDL_PIXELFORMAT_RGB24);
    // On failure the window just keeps the icon it had.
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);
        // SDL has its own copy by now; the borrowed pixels are not freed.
        SDL_FreeSurface(icon);
    }
}

} // namespace zarnix
