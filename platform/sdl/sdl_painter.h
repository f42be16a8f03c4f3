// SPDX-License-Identifier: GPL-3.0-or-later
// How the staged screen image reaches the window. Through an accelerated
// SDL renderer, the image goes up as a texture and the GPU scales it; on
// the software path it is scaled straight into the window's own surface,
// and only the part that changed is drawn and sent to the display.
// Both keep the picture 4:3 with crisp nearest-neighbour scaling,
// letterboxed in black.
#pragma once

#include "platform/screen_image.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace zarnix {

class WindowPainter {
  public:
    virtual ~WindowPainter() = default;
    // Shows `image` (width x 200, 0xRRGGBB), of which only `changed`
    // differs from the image shown before.
    virtual void paint(std::span<const std::uint32_t> image, int width, PixelRect changed) = 0;
    // The window was resized or uncovered: the next paint draws it all.
    virtual void windowChanged() = 0;
    // SDL's name of the renderer, or "software" for the window surface.
    virtual std::string name() const = 0;
};

// The largest 4:3 rect centred in width x height.
SDL_Rect pictureRectIn(int width, int height);

// Paints through `renderer`, which it then owns; null when SDL cannot make
// its textures.
std::unique_ptr<WindowPainter> paintThroughRenderer(SDL_Renderer* renderer);

// Paints on the window's surface; null when SDL gives the window none.
std::unique_ptr<WindowPainter> paintOnWindowSurface(SDL_Window* window);

} // namespace zarnix
