// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_backend.h"

#include "platform/kit_internals.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window_look.h"
#include "platform/sdl/window_size.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <unistd.h>

namespace zarnix {

namespace {

// A closed terminal or a logout (SIGHUP) ends the game as SIGTERM does:
// passed on as SIGTERM, which SDL's handler turns into a quit, taken after
// the save in progress. A hang-up ignored on purpose (nohup) stays ignored.
void passOnAsTerminate(int) {
    ::raise(SIGTERM);
}

void hangUpLikeTerminate() {
    struct sigaction hangUp {};
    if (::sigaction(SIGHUP, nullptr, &hangUp) != 0 || hangUp.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction passOn {};
    passOn.sa_handler = passOnAsTerminate;
    passOn.sa_flags = SA_RESTART;
    sigemptyset(&passOn.sa_mask);
    ::sigaction(SIGHUP, &passOn, nullptr);
}

constexpr std::int64_t housekeepingMicros = 250'000; // SDL's event pump without input
constexpr std::int64_t inputLookMicros = 1'000;      // input looked at this recently is taken
constexpr std::int64_t longWaitMicros = 200'000;     // room for slow housekeeping

struct LocalNow {
    std::int64_t seconds = 0; // local time as seconds since 1970
    int utcOffsetSeconds = 0;
};

LocalNow localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {static_cast<std::int64_t>(now) + local.tm_gmtoff, static_cast<int>(local.tm_gmtoff)};
}

// SDL falls back to a window in memory when there is no display; that is
// only wanted when asked for by name (SDL_VIDEODRIVER=offscreen or dummy).
bool isRealDisplay() {
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") {
        return true;
    }
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && driver == asked;
}

// The pages of the heap that hold nothing any more (the library's bytes,
// the start-up's pictures and the sound drivers' trials once done with) go
// back to the system; glibc by itself gives back only the heap's top.
void releaseFreedMemory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

// While SDL looks for a display and a sound device, the libraries it tries
// (Wayland, ALSA, ...) print their own complaints on standard error. They
// are held back here: replayed when the device opened after all, dropped
// when it did not, so that a missing device gives our one line only.
class HeldStandardError {
  public:
    HeldStandardError() {
        std::fflush(stderr);
        held_ = std::tmpfile();
        saved_ = ::dup(STDERR_FILENO);
        if (held_ == nullptr || saved_ < 0 || ::dup2(::fileno(held_), STDERR_FILENO) < 0) {
            release(false);
        }
    }
    ~HeldStandardError() { release(true); }
    HeldStandardError(const HeldStandardError&) = delete;
    HeldStandardError& operator=(const HeldStandardError&) = delete;

    void release(bool replay) {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
        if (held_ == nullptr) {
            return;
        }
        if (replay) {
            std::rewind(held_);
            char chunk[4096];
            for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, held_)) > 0;) {
                std::fwrite(chunk, 1, n, stderr);
            }
            std::fflush(stderr);
        }
        std::fclose(held_);
        held_ = nullptr;
    }

  private:
    std::FILE* held_ = nullptr;
    int saved_ = -1;
};

} // namespace

SdlBackend::SdlBackend()
    : start_(std::chrono::steady_clock::now()), voice_([this] { return nowMicros(); }) {
    const LocalNow local = localNow();
    localStartSeconds_ = local.seconds;
    utcOffsetSeconds_ = local.utcOffsetSeconds;
}

std::unique_ptr<SdlBackend> SdlBackend::open(std::string& error, const std::string& title) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    {
        HeldStandardError held;
        const bool opened = backend->openWindow(title, error);
        held.release(opened);
        if (!opened) {
            return nullptr;
        }
    }
    backend->openVoice([&backend] { return backend->voice_.open(); });
    return backend;
}

// Without a device the game runs silently, its timing unchanged.
template <typename Open> void SdlBackend::openVoice(Open open) {
    HeldStandardError held;
    const bool audio = open();
    held.release(audio);
    if (!audio) {
        std::fprintf(stderr, "zarnix: no sound device (%s); playing silently\n", SDL_GetError());
    }
}

SdlBackend::~SdlBackend() {
    closeWindow();
    SDL_Quit();
}

void SdlBackend::closeWindow() {
    painter_.reset();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

bool SdlBackend::openWindow(const std::string& title, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    nameWindowClass();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    hangUpLikeTerminate();
    title_ = title;
    if (!isRealDisplay()) {
        error = "no display found";
        return false;
    }
    if (!openPainter(title)) {
        error = SDL_GetError();
        return false;
    }
    SDL_ShowWindow(window_);
    input_.attach(window_);
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate >= 30) {
        frames_.setFrameMicros(1'000'000 / mode.refresh_rate);
    }
    SDL_StartTextInput();
    return true;
}

// The accelerated renderer is tried first where a GPU may be, and kept
// unless it rasterizes on the processor; a path asked for is kept as it is.
bool SdlBackend::openPainter(const std::string& title) {
    const auto asked = rendererAsked();
    const bool tryAccelerated = asked ? *asked == RendererPath::accelerated : machineMayHaveGpu();
    if (tryAccelerated && openAcceleratedPainter(title, asked.has_value())) {
        return true;
    }
    if (!createWindow(title)) {
        return false;
    }
    painter_ = paintOnWindowSurface(window_);
    if (painter_ != nullptr) {
        return true;
    }
    // A display that gives windows no surface of their own (Wayland in
    // SDL 2): whatever renderer SDL has.
    closeWindow();
    return openAcceleratedPainter(title, true);
}

// An accelerated renderer that rasterizes on the processor is given up,
// with its window, unless it was asked for.
bool SdlBackend::openAcceleratedPainter(const std::string& title, bool kept) {
    if (!createWindow(title)) {
        return false;
    }
    SDL_Renderer* renderer = createAcceleratedRenderer(window_);
    if (renderer != nullptr && (kept || !drawsOnProcessor(renderer))) {
        painter_ = paintThroughRenderer(renderer);
        if (painter_ != nullptr) {
            return true;
        }
    } else if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    closeWindow();
    return false;
}

// Hidden until its drawing path is settled, so a path given up never shows.
bool SdlBackend::createWindow(const std::string& title) {
    constexpr Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const WindowPlace place = firstWindowPlace(usable.x, usable.y, usable.w, usable.h);
        window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, place.size.width,
                                   place.size.height, windowFlags);
    } else {
        window_ =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             unknownDisplayWindow.width, unknownDisplayWindow.height, windowFlags);
    }
    if (window_ != nullptr) {
        setWindowIcon(window_);
    }
    return window_ != nullptr;
}

std::string SdlBackend::rendererName() const {
    return painter_ != nullptr ? painter_->name() : "";
}

std::int64_t SdlBackend::nowMicros() {
    return elapsedMicros();
}

std::int64_t SdlBackend::elapsedMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

void SdlBackend::sleepUntil(Kit& kit, std::int64_t micros) {
    sleep(kit, micros, false);
}

void SdlBackend::sleepUntilKey(Kit& kit, std::int64_t micros) {
    sleep(kit, micros, true);
}

// Sleeps until the wait is over (or `untilKey`, a key waits in the kit),
// waking for the window's input and to show a frame when one is due; keys
// are taken as they come.
void SdlBackend::sleep(Kit& kit, std::int64_t micros, bool untilKey) {
    KitInternals::presentIfDue(kit);
    afterWake(kit);
    if (micros - nowMicros() >= longWaitMicros) {
        voice_.releaseUnusedAudio();
        releaseFreedMemory();
    }
    for (std::int64_t now = nowMicros(); now < micros && !(untilKey && KitInternals::keyWaits(kit));
         now = nowMicros()) {
        const std::int64_t wake = std::min({micros, frames_.nextFrameMicros(), nextPumpMicros_});
        const bool input = input_.waitFor(std::max<std::int64_t>(0, wake - now));
        inputLookedAt_ = nowMicros();
        if (input) {
            takeEvents(kit);
        }
        afterWake(kit);
    }
    KitInternals::waited(kit);
}

// Right after a wait has looked at the input, there is nothing new to take.
// A frame shown here shows the screen as drawn by now.
void SdlBackend::pumpEvents(Kit& kit) {
    KitInternals::presentIfDue(kit);
    const std::int64_t now = nowMicros();
    if (now - inputLookedAt_ >= inputLookMicros) {
        inputLookedAt_ = now;
        if (input_.pending()) {
            takeEvents(kit);
        }
    }
    afterWake(kit);
}

void SdlBackend::showFileProblem(const std::string& problem) {
    if (window_ != nullptr) {
        SDL_SetWindowTitle(window_, (problem.empty() ? title_ : title_ + " - " + problem).c_str());
    }
}

// SDL is pumped now and then even without input, for what it keeps by
// itself (a quit on SIGTERM, events read in with a reply).
void SdlBackend::afterWake(Kit& kit) {
    if (nowMicros() >= nextPumpMicros_) {
        takeEvents(kit);
    }
    showIfDue();
    voice_.restWhenSilent();
}

void SdlBackend::takeEvents(Kit& kit) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(kit, event);
    }
    pushKeys(kit, keyReader_.eventsTaken());
    nextPumpMicros_ = nowMicros() + housekeepingMicros;
}

void SdlBackend::pushKeys(Kit& kit, std::vector<std::string> keys) {
    for (auto& key : keys) {
        kit.pushKey(std::move(key));
    }
}

void SdlBackend::handleEvent(Kit& kit, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        throw ProgramExit{0};
    case SDL_KEYDOWN: {
        const SDL_Keysym& key = event.key.keysym;
        if (isAltChord(key.mod) && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) {
            if (event.key.repeat == 0) {
                const bool full =
                    (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            pushKeys(kit, keyReader_.keyTakenByWindow());
            break;
        }
        pushKeys(kit, keyReader_.keyDown(key));
        break;
    }
    case SDL_TEXTINPUT:
        pushKeys(kit, keyReader_.textInput(event.text.text, SDL_GetModState()));
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            painter_->windowChanged();
            frames_.showAgain();
        }
        break;
    default:
        break;
    }
}

void SdlBackend::present(const ScreenView& screen) {
    if (frames_.stage(screen)) {
        logShown(); // unchanged: the display holds it already
    }
}

void SdlBackend::showIfDue() {
    const std::int64_t now = nowMicros();
    if (frames_.frameDue(now)) {
        const StagedFrame frame = frames_.takeFrame(now);
        painter_->paint(frame.image, frame.width, frame.changed);
        ++framesShown_;
        logShown();
    }
}

void SdlBackend::logShown() {
    if (frameLog_ != nullptr) {
        frameLog_->shown();
    }
}

void SdlBackend::audioTone(double frequency, std::int64_t startMicros, std::int64_t soundMicros) {
    if (voice_.isResting()) {
        // The first tone after a silence opens the device again.
        openVoice([&] {
            voice_.tone(frequency, startMicros, soundMicros);
            return voice_.hasSound();
        });
        return;
    }
    voice_.tone(frequency, startMicros, soundMicros);
}

void SdlBackend::audioStop() {
    voice_.stop();
}

std::uint32_t SdlBackend::randomSeed() {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return static_cast<std::uint32_t>(micros ^ (micros >> 32));
}

std::string SdlBackend::executablePath() {
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) {
        return "ZARNIX.EXE";
    }
    self.resize(static_cast<std::size_t>(n));
    return self;
}

} // namespace zarnix
