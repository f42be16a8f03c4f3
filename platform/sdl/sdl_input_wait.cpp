// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_input_wait.h"

#include <SDL_syswm.h>

#include <chrono>
#include <poll.h>
#include <thread>

namespace zarnix {

// Sleeps until the window's display connection has input or a time has passed. attach takes the
// connection's descriptor from X11; on other drivers fd_ stays -1, so waitFor uses SDL's own wait
// and pending reports true, leaving SDL to be asked. waitFor with 0 is the non-blocking check
// behind pending.
void InputWait::attach(SDL_Window* window) {
    x11Display_ = nullptr;
    fd_ = -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        x11Display_ = info.info.x11.display;
        fd_ = ConnectionNumber(info.info.x11.display);
    }
#else
    (void)window;
#endif
}

bool InputWait::waitFor(std::int64_t micros) {
    if (fd_ < 0) {
        const auto millis = static_cast<int>(micros / 1000);
        if (millis > 0 && SDL_WaitEventTimeout(nullptr, millis) == 1) {
            return true;
        }
        // SDL waits in whole milliseconds, so the rest is slept here: 2500 gives a 2 ms wait, then
        // 500 microseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(micros - millis * 1000));
        return false;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    // Events Xlib has already read sit in its queue, not on the connection.
    if (QLength(static_cast<Display*>(x11Display_)) > 0) {
        return true;
    }
#endif
    pollfd connection{fd_, POLLIN, 0};
    const timespec timeout{static_cast<time_t>(micros / 1'000'000),
                           static_cast<long>(micros % 1'000'000 * 1000)};
    return ppoll(&connection, 1, &timeout, nullptr) > 0;
}

bool InputWait::pending() {
    return fd_ < 0 || waitFor(0);
}

} // namespace zarnix
