// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/web_backend.h"

#include "platform/kit_internals.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>

// The page's side, in page/zarnix-page.js.
// clang-format off
EM_ASYNC_JS(void, zarnixWaitForInput, (double millis), {
    await Module.page.waitForInput(millis);
});
EM_JS(void, zarnixWake, (), {
    Module.page.wake();
});
EM_JS(void, zarnixPaint, (const std::uint8_t* rgba, int width, int x, int y, int w, int h), {
    Module.page.paint(HEAPU8, rgba, width, x, y, w, h);
});
EM_JS(void, zarnixTone, (double frequency, double startMillis, double soundMillis, double nowMillis), {
    Module.page.tone(frequency, startMillis, soundMillis, nowMillis);
});
EM_JS(void, zarnixStopTones, (), {
    Module.page.stopTones();
});
EM_ASYNC_JS(void, zarnixFileChangeBegins, (const char* path), {
    await Module.page.fileChangeBegins(UTF8ToString(path));
});
EM_JS(void, zarnixFileChangeEnds, (), {
    Module.page.fileChangeEnds();
});
EM_JS(void, zarnixFileChanged, (const char* path), {
    Module.page.fileChanged(UTF8ToString(path));
});
EM_JS(int, zarnixPlayerLeft, (), {
    return Module.page.playerLeft() ? 1 : 0;
});
EM_ASYNC_JS(void, zarnixFileLocked, (const char* path), {
    await Module.page.fileLocked(UTF8ToString(path));
});
EM_ASYNC_JS(int, zarnixFileSaved, (const char* path), {
    return (await Module.page.fileSaved(UTF8ToString(path))) ? 1 : 0;
});
EM_JS(void, zarnixShowFileProblem, (const char* problem), {
    const text = UTF8ToString(problem);
    document.title = text ? 'Zarnix Math Games - ' + text : 'Zarnix Math Games';
});
EM_JS(void, zarnixToggleFullScreen, (), {
    Module.page.toggleFullScreen();
});
EM_JS(double, zarnixRandomSeed, (), {
    const seed = new Uint32Array(1);
    crypto.getRandomValues(seed);
    return seed[0];
});
EM_JS(double, zarnixLocalSecondsNow, (), {
    const now = new Date();
    return Math.floor(now.getTime() / 1000) - now.getTimezoneOffset() * 60;
});
EM_JS(int, zarnixUtcOffsetSeconds, (), {
    return -new Date().getTimezoneOffset() * 60;
});
EM_JS(void, zarnixClockAsked, (char* text, int size), {
    stringToUTF8(Module.page.clockAsked || "", text, size);
});
// clang-format on

namespace zarnix {

namespace {

// The most the program's clock falls behind the page's, in the browser's
// time; a page that woke later than this (a busy or hidden tab) moves the
// clock on at once.
constexpr std::int64_t maxBehindMicros = 50'000;

EM_BOOL onKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* backend) {
    BrowserKey key{event->key,          event->code, event->altKey != 0, event->ctrlKey != 0,
                   event->metaKey != 0, false,       event->repeat != 0};
    // Windows reports AltGr as Ctrl+Alt; such a chord types a character.
    key.altGraph = key.alt && key.ctrl;
    return static_cast<WebBackend*>(backend)->keyPressed(key) ? EM_TRUE : EM_FALSE;
}

int clockRateOfPage() {
    char asked[8] = {};
    zarnixClockAsked(asked, sizeof asked);
    return clockRateAsked(asked);
}

} // namespace

WebBackend::WebBackend(std::string libraryPath)
    : startMillis_(emscripten_get_now()), clock_(clockRateOfPage()),
      localStartSeconds_(static_cast<std::int64_t>(zarnixLocalSecondsNow())),
      utcOffsetSeconds_(zarnixUtcOffsetSeconds()), libraryPath_(std::move(libraryPath)) {
    // The page draws in the display's own frames (requestAnimationFrame):
    // a frame goes over as soon as it is staged, and no wait wakes for one.
    frames_.setFrameMicros(0);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKeyDown);
}

WebBackend::~WebBackend() {
    // The callback holds a bare pointer to this object, so it has to go before the object does.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    audioStop();
}

std::int64_t WebBackend::nowMicros() {
    return elapsedMicros() - behindMicros_;
}

std::int64_t WebBackend::elapsedMicros() const {
    return clock_.kitMicros(emscripten_get_now() - startMillis_);
}

bool WebBackend::keyPressed(const BrowserKey& key) {
    KeyTaken taken = takeBrowserKey(key);
    switch (taken.kind) {
    case KeyTaken::Kind::ignored:
        return false;
    case KeyTaken::Kind::fullScreen:
        zarnixToggleFullScreen();
        return true;
    case KeyTaken::Kind::held:
        return true;
    case KeyTaken::Kind::game:
        typed_.push_back({std::move(taken.pcKey), elapsedMicros()});
        zarnixWake();
        return true;
    }
    return false;
}

// Keys go into the kit's buffer once the program's clock has come to
// their time; beyond its 15 they are lost, as in the window. A player who
// left the page since gets the away key.
void WebBackend::takeKeys(Kit& kit) {
    if (!kit.awayKey().empty() && zarnixPlayerLeft() != 0) {
        typed_.push_back({kit.awayKey(), elapsedMicros()});
    }
    const std::int64_t now = nowMicros();
    while (!typed_.empty() && typed_.front().atMicros <= now) {
        kit.pushKey(std::move(typed_.front().pcKey));
        typed_.pop_front();
    }
}

std::int64_t WebBackend::nextKeyMicros() const {
    return typed_.empty() ? INT64_MAX : typed_.front().atMicros;
}

// The program's clock comes to `micros`, which the page's has passed.
void WebBackend::catchUpTo(std::int64_t micros) {
    const std::int64_t behind = elapsedMicros() - micros;
    behindMicros_ = behind <= maxBehindMicros * clock_.rate() ? behind : 0;
}

void WebBackend::sleepUntil(Kit& kit, std::int64_t micros) {
    sleep(kit, micros, false);
}

void WebBackend::sleepUntilKey(Kit& kit, std::int64_t micros) {
    sleep(kit, micros, true);
}

// The browser runs its events and timers meanwhile; a key ends the page's
// wait early, so it is taken at once (and with `untilKey` ends this one at
// the key's time). The program's clock stands still meanwhile, and comes
// to the time the wait ends at (or the next frame or key falls due at).
// A frame goes to the page only when the page gets its turn: screens the
// program draws in waits that have passed already are never shown, as no
// display would show them.
void WebBackend::sleep(Kit& kit, std::int64_t micros, bool untilKey) {
    KitInternals::presentIfDue(kit);
    takeKeys(kit);
    std::int64_t now = nowMicros();
    while (now < micros && !(untilKey && KitInternals::keyWaits(kit))) {
        std::int64_t due = micros;
        for (const std::int64_t next :
             {frames_.nextFrameMicros(), untilKey ? nextKeyMicros() : INT64_MAX}) {
            if (next > now) {
                due = std::min(due, next);
            }
        }
        const std::int64_t page = elapsedMicros();
        if (page < due) {
            showIfDue();
            zarnixWaitForInput(clock_.realMillis(due - page));
            continue;
        }
        catchUpTo(due);
        now = nowMicros();
        takeKeys(kit);
    }
    KitInternals::waited(kit);
}

// A frame painted here shows the screen as drawn by now.
void WebBackend::pumpEvents(Kit& kit) {
    KitInternals::presentIfDue(kit);
    takeKeys(kit);
    showIfDue();
}

void WebBackend::present(const ScreenView& screen) {
    if (frames_.stage(screen)) {
        logShown(); // unchanged: the canvas holds it already
    }
}

void WebBackend::showIfDue() {
    const std::int64_t now = nowMicros();
    if (frames_.frameDue(now)) {
        paint(frames_.takeFrame(now));
        logShown();
    }
}

void WebBackend::logShown() {
    if (frameLog_ != nullptr) {
        frameLog_->shown();
    }
}

// The changed rect goes to the canvas as RGBA.
void WebBackend::paint(const StagedFrame& frame) {
    const PixelRect& r = frame.changed;
    canvasBytes_.resize(static_cast<std::size_t>(r.width) * r.height * 4);
    std::uint8_t* out = canvasBytes_.data();
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            const std::uint32_t rgb = frame.image[static_cast<std::size_t>(y) * frame.width + x];
            *out++ = static_cast<std::uint8_t>(rgb >> 16);
            *out++ = static_cast<std::uint8_t>(rgb >> 8);
            *out++ = static_cast<std::uint8_t>(rgb);
            *out++ = 255;
        }
    }
    zarnixPaint(canvasBytes_.data(), frame.width, r.x, r.y, r.width, r.height);
}

void WebBackend::audioTone(double frequency, std::int64_t startMicros, std::int64_t soundMicros) {
    if (frequency <= 0) {
        return; // a rest
    }
    zarnixTone(frequency, clock_.realMillis(startMicros), clock_.realMillis(soundMicros),
               clock_.realMillis(nowMicros()));
}

void WebBackend::audioStop() {
    zarnixStopTones();
}

void WebBackend::fileChangeBegins(const std::string& path) {
    zarnixFileChangeBegins(path.c_str());
}

void WebBackend::fileChangeEnds() {
    zarnixFileChangeEnds();
}

void WebBackend::fileChanged(const std::string& path) {
    zarnixFileChanged(path.c_str());
}

// The page's class store (page/class-store.js) fetches the shared score
// file before it is read, and writes it only over the copy it fetched.
void WebBackend::fileLocked(const std::string& path) {
    zarnixFileLocked(path.c_str());
}

bool WebBackend::fileSaved(const std::string& path) {
    return zarnixFileSaved(path.c_str()) != 0;
}

// In the page's title, as the window shows it in its own.
void WebBackend::showFileProblem(const std::string& problem) {
    zarnixShowFileProblem(problem.c_str());
}

// From the browser's random source rather than the clock: a page often
// starts at the same moment after a click.
std::uint32_t WebBackend::randomSeed() {
    return static_cast<std::uint32_t>(zarnixRandomSeed());
}

} // namespace zarnix
