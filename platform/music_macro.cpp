// SPDX-License-Identifier: GPL-3.0-or-later
// Reading music-macro strings into notes (see platform/sound.h).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/sound.h"

namespace zarnix {

namespace {

// Turns a string of one-letter music commands into a list of timed notes and rests. MusicReader
// skips blanks, takes a letter and hands it to the reader for that command, which consumes its own
// arguments. Octave, default length, tempo, articulation and background mode live in the caller's
// MusicState, so a setting affects only what follows it and carries over to the next string parsed
// with the same state. Unknown characters and arguments out of range are dropped without an error.
constexpr int highestNoteNumber = 84;
constexpr int highestOctave = 6;
constexpr long numberCeiling = 1'000'000; // larger numbers are all out of range

// The cast matters because isspace is undefined for negative char values.
bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Semitones above C of the note letters A..G.
int semitoneOf(char letter) {
    // Indexed from A, while the octave starts at C, which is why A and B hold the highest values.
    constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7};
    return semitones[letter - 'A'];
}

// The part of a note's length that sounds; addNote turns the remainder into silence.
double soundingShare(Articulation a) {
    switch (a) {
    case Articulation::legato:
        return 1.0;
    case Articulation::staccato:
        return 0.75;
    case Articulation::normal:
        break;
    }
    return 0.875;
}

// A reader serves for one pass: pos_ only moves forward, and readAll moves the collected notes
// out.
class MusicReader {
  public:
    MusicReader(std::string_view music, MusicState& state) : music_(music), state_(state) {}

    std::vector<MusicNote> readAll() {
        while (skipBlanks()) {
            readCommand(upper(music_[pos_++]));
        }
        return std::move(notes_);
    }

  private:
    // Moves past blanks; false at the end of the string.
    bool skipBlanks() {
        while (pos_ < music_.size() && isBlank(music_[pos_])) {
            ++pos_;
        }
        return pos_ < music_.size();
    }

    // The next character after blanks, upper case, without taking it; 0 at the end.
    char peek() { return skipBlanks() ? upper(music_[pos_]) : '\0'; }

    // Because peek skips blanks first, "C # 4" reads the same as "C#4". On a mismatch only blanks
    // have been passed.
    bool take(char c) {
        if (peek() != c) {
            return false;
        }
        ++pos_;
        return true;
    }

    // No digits gives nullopt, which keeps a missing number apart from a written 0. Blanks may
    // stand between digits, so "1 6" is 16. Clamping at each step keeps long digit strings from
    // overflowing.
    std::optional<long> digits() {
        if (!isDigit(peek())) {
            return std::nullopt;
        }
        long value = 0;
        while (isDigit(peek())) {
            value = std::min(numberCeiling, value * 10 + (music_[pos_++] - '0'));
        }
        return value;
    }

    // The argument of a command: digits, or "=" followed by an optional sign and digits.
    std::optional<long> argument() {
        if (!take('=')) {
            return digits();
        }
        // A sign counts only after "=". In "O-1" the argument is missing, and the minus and the 1
        // are then skipped as unknown commands.
        const bool negative = take('-');
        if (!negative) {
            take('+');
        }
        const auto value = digits();
        if (value && negative) {
            return -*value;
        }
        return value;
    }

    int dots() {
        int count = 0;
        while (take('.')) {
            ++count;
        }
        return count;
    }

    static bool validLength(std::optional<long> n) { return n && *n >= 1 && *n <= 64; }

    void readCommand(char command) {
        switch (command) {
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G':
            readNote(command);
            break;
        case 'N':
            readNoteNumber();
            break;
        case 'P':
            readPause();
            break;
        case 'O':
            setIfIn(state_.octave, argument(), 0, highestOctave);
            break;
        case 'L':
            setIfIn(state_.defaultLength, argument(), 1, 64);
            break;
        case 'T':
            setIfIn(state_.tempo, argument(), 32, 255);
            break;
        case 'M':
            readMode();
            break;
        case '>':
            state_.octave = std::min(highestOctave, state_.octave + 1);
            break;
        case '<':
            state_.octave = std::max(0, state_.octave - 1);
            break;
        default:
            break; // not a command: skipped
        }
    }

    // A missing or out-of-range value leaves the setting as it was instead of clamping it.
    static void setIfIn(int& target, std::optional<long> n, int lowest, int highest) {
        if (n && *n >= lowest && *n <= highest) {
            target = static_cast<int>(*n);
        }
    }

    void readNote(char letter) {
        // Numbers start at 1 for C of octave 0. A in octave 4 is 4 * 12 + 9 + 1 = 58, the number
        // noteFrequency maps to 440 Hz.
        int number = state_.octave * 12 + semitoneOf(letter) + 1;
        if (take('#') || take('+')) {
            ++number;
        } else if (take('-')) {
            --number;
        }
        const auto ownLength = digits();
        const int dotCount = dots();
        // Checked only after the digits and dots are consumed, so a rejected note leaves nothing
        // behind to be read as commands.
        if (ownLength && !validLength(ownLength)) {
            return;
        }
        const int length = ownLength ? static_cast<int>(*ownLength) : state_.defaultLength;
        // An accidental can step outside the range: C- in octave 0 gives 0 and B+ in octave 6
        // gives 85. Neither adds a note.
        if (number >= 1 && number <= highestNoteNumber) {
            addNote(noteFrequency(number), noteLengthMicros(length, dotCount, state_.tempo));
        }
    }

    void readNoteNumber() {
        const auto number = argument();
        const int dotCount = dots();
        if (!number || *number < 0 || *number > highestNoteNumber) {
            return;
        }
        const auto micros = noteLengthMicros(state_.defaultLength, dotCount, state_.tempo);
        // Number 0 is a rest of the default length.
        if (*number == 0) {
            addRest(micros);
        } else {
            addNote(noteFrequency(static_cast<int>(*number)), micros);
        }
    }

    // Unlike a note, a pause has no default length: without a valid number it adds nothing.
    void readPause() {
        const auto length = argument();
        const int dotCount = dots();
        if (validLength(length)) {
            addRest(noteLengthMicros(static_cast<int>(*length), dotCount, state_.tempo));
        }
    }

    void readMode() {
        switch (peek()) {
        case 'N':
            state_.articulation = Articulation::normal;
            break;
        case 'L':
            state_.articulation = Articulation::legato;
            break;
        case 'S':
            state_.articulation = Articulation::staccato;
            break;
        case 'F':
            state_.background = false;
            break;
        case 'B':
            state_.background = true;
            break;
        default:
            return; // a lone M: skipped, and what follows is read on its own
        }
        // peek left the mode letter in place, so it is taken only once it has been recognised.
        ++pos_;
    }

    void addNote(double frequency, std::int64_t micros) {
        // The silence is what remains after rounding, so both parts add up to exactly `micros`:
        // 500000 in normal articulation gives 437500 of sound and 62500 of silence.
        const auto sound = static_cast<std::int64_t>(
            std::llround(static_cast<double>(micros) * soundingShare(state_.articulation)));
        notes_.push_back({frequency, sound, micros - sound, state_.background});
    }

    void addRest(std::int64_t micros) { notes_.push_back({0.0, micros, 0, state_.background}); }

    std::string_view music_;
    MusicState& state_;
    std::size_t pos_ = 0;
    std::vector<MusicNote> notes_;
};

} // namespace

// Equal temperament: twelve numbers up double the frequency, so 70 gives 880 Hz.
double noteFrequency(int noteNumber) {
    return 440.0 * std::exp2((noteNumber - 58) / 12.0);
}

// `length` is a fraction of a whole note of four beats, and `tempo` is beats a minute. Length 4 at
// tempo 120 gives 500000, and one dot makes that 750000.
std::int64_t noteLengthMicros(int length, int dots, int tempo) {
    if (length < 1 || tempo < 1) {
        return 0;
    }
    double micros = 4.0 / length * 60.0 / tempo * 1e6;
    // Stopping at the ceiling keeps a long row of dots from growing the value beyond what llround
    // can return.
    for (int i = 0; i < dots && micros < static_cast<double>(longestNoteMicros); ++i) {
        micros *= 1.5;
    }
    return std::min(longestNoteMicros, static_cast<std::int64_t>(std::llround(micros)));
}

std::vector<MusicNote> parseMusic(std::string_view music, MusicState& state) {
    return MusicReader(music, state).readAll();
}

// Parses into a scratch state so that no caller's settings change. Rests are entries too, so "P4"
// counts as having notes.
bool musicHasNotes(std::string_view music) {
    MusicState scratch;
    return !parseMusic(music, scratch).empty();
}

} // namespace zarnix
