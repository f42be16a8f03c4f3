// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing path of the window: the cheapest that draws the picture
// crisply. A real GPU draws through an accelerated renderer; where the only
// accelerated one is a rasterizer running on the processor (Mesa's llvmpipe,
// softpipe or swrast) or there is none, the window's own surface is far
// lighter: no GL libraries, no rasterizer threads, and only the changed
// part of the picture drawn (sdl_painter.h).
// ZARNIX_RENDERER=software or =accelerated forces either.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace zarnix {

enum class RendererPath { software, accelerated };

// The path forced through ZARNIX_RENDERER, if any.
std::optional<RendererPath> rendererAsked();

// False where no GPU can be found (Linux without a DRM device).
bool machineMayHaveGpu();

// The renderer rasterizes with one of Mesa's processor rasterizers.
bool drawsOnProcessor(SDL_Renderer* renderer);

// An accelerated renderer for `window`; null when SDL has none.
SDL_Renderer* createAcceleratedRenderer(SDL_Window* window);

// SDL's name of the renderer ("software", "opengl", ...).
std::string rendererName(SDL_Renderer* renderer);

} // namespace zarnix
