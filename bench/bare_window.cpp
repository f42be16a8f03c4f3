// SPDX-License-Identifier: GPL-3.0-or-later
// The least an SDL2 program with the game's window does: a window of the
// size the game first opens at, with the game's hints, opened hidden and
// shown once drawn, drawn once on its own surface (not through a renderer,
// as the game's software path), with text input on as the game's, then
// waiting for events until it is closed.
// With --audio it also opens the sound device as the game's voice does.
// window_bench sets the game's resident memory beside this.
#include "platform/sdl/window_size.h"

#include <SDL.h>

#include <cstring>

namespace {

void silence(void* /*userdata*/, Uint8* stream, int length) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
}

void openSound() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = silence;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device != 0) {
        SDL_PauseAudioDevice(device, 0);
    }
}

} // namespace

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("bare_window: %s", SDL_GetError());
        return 1;
    }
    SDL_Rect usable{};
    const zarnix::WindowSize size = SDL_GetDisplayUsableBounds(0, &usable) == 0
                                        ? zarnix::firstWindowSize(usable.w, usable.h)
                                        : zarnix::unknownDisplayWindow;
    SDL_Window* window =
        SDL_CreateWindow("bare_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        SDL_Log("bare_window: %s", SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 170));
    SDL_ShowWindow(window);
    SDL_UpdateWindowSurface(window);
    SDL_StartTextInput();
    if (argc > 1 && std::strcmp(argv[1], "--audio") == 0) {
        openSound();
    }
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
