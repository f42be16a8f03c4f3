// The loudspeaker on SDL audio: one square-wave voice generated in the audio
// callback from the tones handed over, each placed on the kit's clock.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>

namespace zarnix {

class SquareVoice {
  public:
    // `clock` reads the kit's clock (microseconds), from any thread.
    explicit SquareVoice(std::function<std::int64_t()> clock);
    ~SquareVoice();
    SquareVoice(const SquareVoice&) = delete;
    SquareVoice& operator=(const SquareVoice&) = delete;

    // Opens the default output; false (and silence) when there is none.
    bool open();
    bool isOpen() const { return device_ != 0; }
    bool isPaused() const { return paused_; }
    // Tones sound on the device, which runs until they have all sounded.
    void tone(double frequency, std::int64_t startMicros, std::int64_t soundMicros);
    void stop();
    void pauseWhenSilent();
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

    std::function<std::int64_t()> clock_;
    SDL_AudioDeviceID device_ = 0;
    bool unusedSubsystem_ = false; // audio initialised, but no device opened
    int rate_ = 48'000;
    std::deque<Tone> tones_;         // guarded by the device lock
    bool started_ = false;           // the audio clock is taken up; guarded too
    bool paused_ = true;             // the device opens paused; main thread only
    std::atomic<bool> faded_{false}; // the last buffer ended silent with nothing queued

    // Audio thread only.
    double baseMicros_ = 0;
    std::int64_t samplesDone_ = 0;
    double phase_ = 0;
    double frequency_ = 0;
    float gain_ = 0;
};

} // namespace zarnix
