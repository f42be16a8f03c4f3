// SPDX-License-Identifier: GPL-3.0-or-later
// The one-voice loudspeaker: music-macro strings and single tones sharing one
// queue of notes, as in the BASIC sound model the tunes are written for.
//
// The music-macro language (letters in either case, blanks ignored):
//   A..G    a note of the current octave; then # or + (sharp) or - (flat),
//           its own length 1..64 and any number of dots (each one makes the
//           note half as long again)
//   On      octave 0..6 (octave 4 starts at middle C); > and < step it
//   Ln      default length 1..64 (1 whole, 4 quarter, ... 64)
//   Tn      tempo 32..255 quarter notes a minute
//   Nn      note number 1..84 counted in semitones from the lowest C (N1 is
//           C of octave 0); N0 is a rest of the default length
//   Pn      a rest of length 1..64, dots allowed
//   MN ML MS  articulation: normal (sounds 7/8), legato (8/8), staccato (3/4)
//   MF MB   foreground (the caller waits) or background (queued)
// A number may be written after "=" ("N=" followed by a computed number).
// A command that is malformed or out of range is skipped and reading goes
// on with the next character, so any string is safe to play.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace zarnix {

class Kit;

enum class Articulation { normal, legato, staccato };

// What a music string leaves behind for the next one.
struct MusicState {
    int octave = 4;
    int defaultLength = 4;
    int tempo = 120;
    Articulation articulation = Articulation::normal;
    bool background = false;
    bool operator==(const MusicState&) const = default;
};

// One note of a music string: it sounds for soundMicros, then the speaker is
// silent for silentMicros before the next note. A rest has frequency 0 and
// its whole length in soundMicros.
struct MusicNote {
    double frequency = 0;
    std::int64_t soundMicros = 0;
    std::int64_t silentMicros = 0;
    bool background = false; // queued in background mode
    bool operator==(const MusicNote&) const = default;
};

// The notes of `music`, read from `state`, which it leaves as the string sets it.
std::vector<MusicNote> parseMusic(std::string_view music, MusicState& state);

// True when `music` holds a note or a rest; false for a string of settings only.
bool musicHasNotes(std::string_view music);

// Equal temperament, A of octave 4 (note 58) at 440 Hz; note 1 is C of octave 0.
double noteFrequency(int noteNumber);

// Length 1..64 with `dots` at `tempo`: (4 / length) x (60 / tempo) seconds,
// half as long again for each dot, never more than longestNoteMicros.
std::int64_t noteLengthMicros(int length, int dots, int tempo);
constexpr std::int64_t longestNoteMicros = 60'000'000;

// System clock ticks of playTone: 18.2 a second.
constexpr double clockTicksPerSecond = 18.2;

class SoundEngine {
  public:
    explicit SoundEngine(Kit& kit);
    // Plays a music-macro string (foreground: returns when it has sounded;
    // background: queues and returns). State carries over between strings.
    void playMusic(std::string_view musicString);
    // A tone of `frequency` Hz for `clockTicks` ticks of 18.2 a second;
    // 0 ticks silences the sounding tone and empties the queue.
    void playTone(double frequency, double clockTicks);

    const MusicState& musicState() const { return state_; }
    // Notes handed to the loudspeaker that have not started yet.
    int notesWaiting();

    static constexpr int queueCapacity = 32;

  private:
    std::int64_t now();
    void waitUntil(std::int64_t micros);
    void dropStartedNotes();
    void waitForRoom();
    // Hands one note to the loudspeaker after those queued; returns its end.
    std::int64_t enqueue(double frequency, std::int64_t soundMicros, std::int64_t silentMicros);

    Kit& kit_;
    MusicState state_;
    std::deque<std::int64_t> waitingStarts_; // start times of queued notes
    std::int64_t queueEndMicros_ = 0;        // when the last queued note ends
};

} // namespace zarnix
