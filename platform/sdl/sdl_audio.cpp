// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace zarnix {

namespace {

constexpr float volume = 0.12f;
constexpr double rampSeconds = 0.003;   // fade in and out at note edges: no clicks
constexpr double resyncMicros = 30'000; // audio and kit clock drifting further apart
// Long enough that the notes and rests of a tune never close the device.
constexpr std::int64_t closeAfterMicros = 2'000'000;

// PolyBLEP correction of a step at phase 0 (t in [0, 1), dt the phase step).
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double firstBufferStart(double justGoneMicros, double firstToneMicros) {
    return std::clamp(firstToneMicros, justGoneMicros - startLagMicros, justGoneMicros);
}

SquareVoice::SquareVoice(std::function<std::int64_t()> clock) : clock_(std::move(clock)) {}

SquareVoice::~SquareVoice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
}

bool SquareVoice::open() {
    hasSound_ = false;
    paused_ = true;
    started_ = false;
    faded_.store(false, std::memory_order_relaxed);
    gain_ = 0;
    phase_ = 0;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SquareVoice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        unusedSubsystem_ = true;
        return false;
    }
    rate_ = have.freq;
    // The disk driver is a recording, not a loudspeaker: opened again it would
    // start its file afresh, and kept open it records the silences as well,
    // so the file keeps the timing of everything played.
    const char* driver = SDL_GetCurrentAudioDriver();
    closesWhenSilent_ = driver == nullptr || std::string_view(driver) != "disk";
    hasSound_ = true;
    return true;
}

// Closing the device ends its thread, which mixes every buffer even while
// paused. The audio subsystem stays: letting it go would wait out the nap of
// a driver's own thread (ALSA's looks for new cards ten times a second),
// a hitch of up to 0.1 s in the middle of play.
void SquareVoice::close() {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

// SDL's audio without a device keeps a thread looking for one; letting it
// go waits for that thread's nap to end (up to 0.1 s), so it is done in a
// long wait rather than before the first frame.
void SquareVoice::releaseUnusedAudio() {
    if (unusedSubsystem_) {
        unusedSubsystem_ = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SquareVoice::tone(double frequency, std::int64_t startMicros, std::int64_t soundMicros) {
    if (frequency <= 0 || soundMicros <= 0 || (isResting() && !open()) || device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    tones_.push_back(Tone{frequency, startMicros, startMicros + soundMicros});
    if (paused_) {
        // Back from silence: the clock is taken up afresh with the first buffer.
        started_ = false;
        paused_ = false;
        SDL_PauseAudioDevice(device_, 0);
    }
    SDL_UnlockAudioDevice(device_);
}

// Called between waits: once every tone has sounded and faded, the device
// is paused, so the callback stops until the next tone; after a longer
// silence it is closed. (It opens paused, at the start of the kit's clock.)
void SquareVoice::restWhenSilent() {
    if (device_ == 0) {
        return;
    }
    if (paused_) {
        if (closesWhenSilent_ && clock_() - pausedAt_ >= closeAfterMicros) {
            close();
        }
        return;
    }
    if (!faded_.load(std::memory_order_relaxed)) {
        return;
    }
    SDL_LockAudioDevice(device_);
    if (tones_.empty() && faded_.load(std::memory_order_relaxed)) {
        paused_ = true;
        pausedAt_ = clock_();
        SDL_PauseAudioDevice(device_, 1);
    }
    SDL_UnlockAudioDevice(device_);
}

void SquareVoice::stop() {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    tones_.clear();
    SDL_UnlockAudioDevice(device_);
}

void SquareVoice::callback(void* self, Uint8* stream, int length) {
    static_cast<SquareVoice*>(self)->fill(reinterpret_cast<float*>(stream),
                                          length / static_cast<int>(sizeof(float)));
}

// The buffer asked for now holds the stretch of the kit's clock that has
// just gone by: a tone handed over at its start (playTone returns while it
// sounds) is then heard whole, one buffer and the device's latency late,
// instead of losing its beginning. The first buffer after a start reaches
// back further for a tone that waited while the device opened.
void SquareVoice::fill(float* out, int count) {
    const double samplesToMicros = 1e6 / rate_;
    const double justGone = static_cast<double>(clock_()) - count * samplesToMicros;
    double bufferStart = baseMicros_ + static_cast<double>(samplesDone_) * samplesToMicros;
    if (!started_ || std::abs(bufferStart - justGone) > resyncMicros) {
        bufferStart = started_ || tones_.empty()
                          ? justGone
                          : firstBufferStart(justGone, static_cast<double>(tones_.front().start));
        started_ = true;
        baseMicros_ = bufferStart;
        samplesDone_ = 0;
    }
    for (int i = 0; i < count; ++i) {
        out[i] = nextSample(bufferStart + i * samplesToMicros);
    }
    samplesDone_ += count;
    faded_.store(tones_.empty() && gain_ <= 0.0f, std::memory_order_relaxed);
}

float SquareVoice::nextSample(double micros) {
    while (!tones_.empty() && static_cast<double>(tones_.front().end) <= micros) {
        tones_.pop_front();
    }
    const bool sounding = !tones_.empty() && static_cast<double>(tones_.front().start) <= micros;
    if (sounding) {
        frequency_ = tones_.front().frequency;
    }
    const auto step = static_cast<float>(1.0 / (rampSeconds * rate_));
    gain_ = sounding ? std::min(1.0f, gain_ + step) : std::max(0.0f, gain_ - step);
    if (gain_ <= 0.0f) {
        phase_ = 0;
        return 0.0f;
    }
    const double dt = std::min(0.5, frequency_ / rate_);
    double value = phase_ < 0.5 ? 1.0 : -1.0;
    value += polyBlep(phase_, dt);
    value -= polyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= 1.0;
    }
    return static_cast<float>(value) * volume * gain_;
}

} // namespace zarnix
