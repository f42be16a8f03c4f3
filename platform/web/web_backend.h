// SPDX-License-Identifier: GPL-3.0-or-later
// The browser platform (Emscripten): the screen on the page's canvas at
// whole-pixel 4:3 scaling, the keyboard from the page's key events as PC
// keys, the loudspeaker as Web Audio square waves placed on the kit's clock,
// and waits that hand the browser its turn (Asyncify) until their deadline
// or the next key, all on the kit's clock (web_clock.h). The page
// (page/zarnix-page.js) gives it `Module.page`.
#pragma once

#include "platform/backend.h"
#include "platform/event_log.h"
#include "platform/frame_pacing.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_keys.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace zarnix {

class WebBackend : public Backend {
  public:
    // `libraryPath`: the resource library file the page put in place.
    explicit WebBackend(std::string libraryPath);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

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
    std::string executablePath() override { return libraryPath_; }
    void fileChangeBegins(const std::string& path) override;
    void fileChangeEnds() override;
    void fileChanged(const std::string& path) override;
    void fileLocked(const std::string& path) override;
    bool fileSaved(const std::string& path) override;
    void showFileProblem(const std::string& problem) override;

    // A key pressed on the page; true when the page's own use of it is
    // to be prevented.
    bool keyPressed(const BrowserKey& key);
    // Every frame painted on the canvas gets a `shown` line in `log`, and
    // so does a screen handed over that the canvas already shows.
    void logFramesTo(EventLog* log) { frameLog_ = log; }
    // Whether every screen handed over has been painted.
    bool showsAllStaged() const { return frames_.showsAll(); }

  private:
    // A key pressed, at its time on the page's clock.
    struct TypedKey {
        std::string pcKey;
        std::int64_t atMicros = 0;
    };

    void takeKeys(Kit& kit);
    void sleep(Kit& kit, std::int64_t micros, bool untilKey);
    std::int64_t nextKeyMicros() const;
    void catchUpTo(std::int64_t micros);
    void showIfDue();
    void logShown();
    void paint(const StagedFrame& frame);
    std::int64_t elapsedMicros() const;

    double startMillis_ = 0;
    WebClock clock_;
    std::int64_t localStartSeconds_ = 0;
    int utcOffsetSeconds_ = 0;
    std::string libraryPath_;
    std::deque<TypedKey> typed_; // keys pressed that the kit has not taken yet
    // How far the program's clock runs behind the page's: a wait whose end
    // has passed when the page wakes (in its display's next frame) ends at
    // its own time, and the waits after it that have passed too end
    // without handing the browser its turn.
    std::int64_t behindMicros_ = 0;

    FramePacing frames_;
    std::vector<std::uint8_t> canvasBytes_; // RGBA rows for the canvas
    EventLog* frameLog_ = nullptr;
};

} // namespace zarnix
