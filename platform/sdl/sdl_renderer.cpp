// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_renderer.h"

#include <array>
#include <string_view>
#include <sys/stat.h>

namespace zarnix {

namespace {

// Supplies the facts for choosing a drawing path: what the environment forces, whether a GPU
// device is present, and whether a renderer really runs on the processor. That last check needs a
// renderer already created, as it asks the GL context for its name. Unknown answers lean towards
// the accelerated path: a missing GL name matches no rasterizer.
constexpr unsigned glRendererString = 0x1F01; // GL_RENDERER
constexpr std::array<std::string_view, 3> processorRasterizers{"llvmpipe", "softpipe", "swrast"};

std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(glRendererString) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

bool isGlRenderer(const std::string& name) {
    // A prefix test, so that "opengles2" counts as well as "opengl".
    return name.rfind("opengl", 0) == 0;
}

} // namespace

std::optional<RendererPath> rendererAsked() {
    const char* asked = SDL_getenv("ZARNIX_RENDERER");
    const std::string_view name = asked != nullptr ? asked : "";
    if (name == "software") {
        return RendererPath::software;
    }
    if (name == "accelerated") {
        return RendererPath::accelerated;
    }
    return std::nullopt;
}

bool machineMayHaveGpu() {
#ifdef __linux__
    struct stat status {};
    // Shows only that the directory exists; the renderer may still rasterize on the processor,
    // which drawsOnProcessor finds out.
    return ::stat("/dev/dri", &status) == 0;
#else
    return true;
#endif
}

bool drawsOnProcessor(SDL_Renderer* renderer) {
    if (!isGlRenderer(rendererName(renderer))) {
        return false;
    }
    const std::string gl = glRendererName();
    for (const std::string_view rasterizer : processorRasterizers) {
        if (gl.find(rasterizer) != std::string::npos) {
            return true;
        }
    }
    return false;
}

SDL_Renderer* createAcceleratedRenderer(SDL_Window* window) {
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
}

std::string rendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0) {
        return "";
    }
    return info.name;
}

} // namespace zarnix
