// SPDX-License-Identifier: GPL-3.0-or-later
// How the window presents itself to the desktop: the class that ties it to
// its desktop entry, and its icon.
#pragma once

#include <SDL.h>

namespace zarnix {

inline constexpr const char* desktopId = "org.zarnix.mathgames";

// Before SDL_Init: the X11 WM_CLASS and the Wayland app id.
void nameWindowClass();
void setWindowIcon(SDL_Window* window);

} // namespace zarnix
