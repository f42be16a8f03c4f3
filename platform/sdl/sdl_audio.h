// SPDX-License-Identifier: GPL-3.0-or-later
// The loudspeaker on SDL audio: one square-wave voice generated in the audio
// callback from the tones handed over, each placed on the kit's clock. A
// silent voice closes its device, so no audio thread wakes to mix silence,
// and opens it again with the next tone.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>

namespace zarnix {

// How far the first buffer after a start may reach back for a tone handed
// over while the device was still opening; less than the resync step of
// 30 ms, so the next buffers keep it.
constexpr double startLagMicros = 20'000;

// Where the first buffer after a start begins on the kit's clock: on the
// stretch just gone, or earlier, at the first waiting tone, so that it
// sounds whole, by at most `startLagMicros`.
double firstBufferStart(double justGoneMicros, double firstToneMicros);

class SquareVoice {
  public:
    // `clock` reads the kit's clock (microseconds), from any thread.
    explicit SquareVoice(std::function<std::int64_t()> clock);
    ~SquareVoice();
    SquareVoice(const SquareVoice&) = delete;
    SquareVoice& operator=(const SquareVoice&) = delete;

    // Opens the default output; false (and silence) when there is none.
    bool open();
    bool hasSound() const { return hasSound_; }
    bool isOpen() const { return device_ != 0; }
    bool isPaused() const { return paused_; }
    // Closed after a silence; the next tone opens the device again.
    bool isResting() const { return hasSound_ && device_ == 0; }
    // Tones sound on the device, which runs until they have all sounded.
    void tone(double frequency, std::int64_t startMicros, std::int64_t soundMicros);
    void stop();
    void restWhenSilent();
    void releaseUnusedAudio(); // takes up to 0.1 s

  private:
    struct Tone {
        double frequency;
        std::int64_t start;
        std::int64_t end;
    };
    static void callback(void* self, Uint8* stream, int length);
    void fill(float* out, int count);
    float nextSample(double micros);
    void close();

    std::function<std::int64_t()> clock_;
    SDL_AudioDeviceID device_ = 0;
    bool unusedSubsystem_ = false; // audio initialised, but no device opened
    bool hasSound_ = false;        // opened, and not failed to open again since
    bool closesWhenSilent_ = true;
    int rate_ = 48'000;
    std::deque<Tone> tones_;         // guarded by the device lock
    bool started_ = false;           // the audio clock is taken up; guarded too
    bool paused_ = true;             // the device opens paused; main thread only
    std::int64_t pausedAt_ = 0;      // main thread only
    std::atomic<bool> faded_{false}; // the last buffer ended silent with nothing queued

    // Audio thread only.
    double baseMicros_ = 0;
    std::int64_t samplesDone_ = 0;
    double phase_ = 0;
    double frequency_ = 0;
    float gain_ = 0;
};

} // namespace zarnix
