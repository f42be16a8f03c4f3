// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for the window's input. SDL's event pump reads the display
// connection a dozen times on every call, which is dear when a waiting
// screen calls it a hundred times a second for nothing; on X11 the wait
// sleeps on the connection itself and SDL is asked only once something has
// arrived. Elsewhere SDL's own wait is used.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace zarnix {

class InputWait {
  public:
    // Finds the display connection of `window`.
    void attach(SDL_Window* window);
    // Sleeps until input has arrived or `micros` have passed: true on input.
    bool waitFor(std::int64_t micros);
    // Input waits to be taken (never false where the connection is unknown).
    bool pending();

  private:
    void* x11Display_ = nullptr;
    int fd_ = -1;
};

} // namespace zarnix
