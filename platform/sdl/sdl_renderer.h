// The renderer of the window: the cheapest of SDL's that draws the picture
// crisply. A real GPU draws through an accelerated renderer; where the only
// accelerated one is a rasterizer running on the processor (Mesa's llvmpipe,
// softpipe or swrast) or there is none, SDL's own software renderer is far
// lighter: no GL libraries, no rasterizer threads.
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

// A renderer of `path` for `window`; null when SDL has none.
SDL_Renderer* createRenderer(SDL_Window* window, RendererPath path);

// SDL's name of the renderer ("software", "opengl", ...).
std::string rendererName(SDL_Renderer* renderer);

} // namespace zarnix
