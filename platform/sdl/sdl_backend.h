// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop platform: an SDL window showing the screen at 4:3 with crisp
// nearest-neighbour scaling (letterboxed, resizable, Alt+Enter fullscreen)
// on the cheapest renderer that draws it so (sdl_renderer.h), a frame only
// when the screen changed and at most one a display refresh; the keyboard
// as PC keys, the loudspeaker as a square-wave voice, and a monotonic clock
// that the waits sleep on until their deadline or input.
#pragma once

#include "platform/backend.h"
#include "platform/event_log.h"
#include "platform/frame_pacing.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input_wait.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace zarnix {

class SdlBackend : public Backend {
  public:
    // Opens the window (and the audio, if there is any); none and `error`
    // set when no window can be opened.
    static std::unique_ptr<SdlBackend> open(std::string& error,
                                            const std::string& title = "Zarnix Math Games");
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    std::int64_t nowMicros() override;
    void sleepUntil(Kit& kit, std::int64_t micros) override;
    void sleepUntilKey(Kit& kit, std::int64_t micros) override;
    void pumpEvents(Kit& kit) override;
    void present(const ScreenView& screen) override;
    void audioTone(double frequency, std::int64_t startMicros, std::int64_t soundMicros) override;
    void audioStop() override;
    std::int64_t localEpochSecondsAtStart() override { return localStartSeconds_; }
    int utcOffsetSecondsAtStart() override { return utcOffsetSeconds_; }
    std::uint32_t randomSeed() override;
    std::string executablePath() override;
    void showFileProblem(const std::string& problem) override;

    bool hasAudio() const { return voice_.hasSound(); }
    bool audioPaused() const { return voice_.isPaused(); }
    std::string rendererName() const; // SDL's name of the renderer in use
    long framesShown() const { return framesShown_; }
    SDL_Window* window() { return window_; }
    // Every frame put on the display gets a `shown` line in `log`, and so
    // does a screen handed over that the display already shows.
    void logFramesTo(EventLog* log) { frameLog_ = log; }
    // Whether every screen handed over has been shown.
    bool showsAllStaged() const { return frames_.showsAll(); }

  private:
    SdlBackend();
    bool openWindow(const std::string& title, std::string& error);
    bool openPainter(const std::string& title);
    bool openAcceleratedPainter(const std::string& title, bool kept);
    bool createWindow(const std::string& title);
    void closeWindow();
    void handleEvent(Kit& kit, const SDL_Event& event);
    void takeEvents(Kit& kit);
    void afterWake(Kit& kit);
    void sleep(Kit& kit, std::int64_t micros, bool untilKey);
    template <typename Open> void openVoice(Open open);
    static void pushKeys(Kit& kit, std::vector<std::string> keys);
    void showIfDue();
    void logShown();
    std::int64_t elapsedMicros() const;

    std::chrono::steady_clock::time_point start_;
    std::int64_t localStartSeconds_ = 0;
    int utcOffsetSeconds_ = 0;
    SDL_Window* window_ = nullptr;
    std::string title_;
    std::unique_ptr<WindowPainter> painter_;
    SquareVoice voice_;

    FramePacing frames_;
    long framesShown_ = 0;
    EventLog* frameLog_ = nullptr;
    PcKeyReader keyReader_;
    InputWait input_;
    std::int64_t nextPumpMicros_ = 0;
    std::int64_t inputLookedAt_ = -1'000'000;
};

} // namespace zarnix
