// The one-voice loudspeaker: music-macro strings and single tones sharing one
// queue of notes, as in the BASIC sound model the tunes are written for.
#pragma once

#include <cstdint>
#include <string_view>

namespace zarnix {

class Kit;

class SoundEngine {
public:
    explicit SoundEngine(Kit& kit);
    // Plays a music-macro string (foreground: returns when it has sounded;
    // background: queues and returns). State carries over between strings.
    void playMusic(std::string_view musicString);
    // A tone of `frequency` Hz for `clockTicks` ticks of 18.2 a second;
    // 0 ticks silences the sounding tone and empties the queue.
    void playTone(double frequency, double clockTicks);

private:
    Kit& kit_;
};

} // namespace zarnix
