// SPDX-License-Identifier: GPL-3.0-or-later
// Music-macro strings read into notes: pitches, lengths, articulation, modes,
// state carried between strings, and strings that are malformed.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace zarnix {
namespace {

// Checks how music strings become notes with a frequency, a sounding time and a silent time. Most
// cases are rows in tables: each string goes through parseFresh with a new state, and expectNotes
// compares the result note by note. Frequencies are computed here a second time from note 58 at
// 440 Hz, so the reader is not checked against its own noteFrequency. The MusicState tests instead
// pass one state through several calls to see what carries over. A last test feeds random strings
// through a single long-lived state and checks only ranges.
double pitch(int noteNumber) {
    return 440.0 * std::pow(2.0, (noteNumber - 58) / 12.0);
}

// A note by number (0 a rest) with its sounding and silent microseconds.
struct Expected {
    int noteNumber;
    std::int64_t soundMicros;
    // The default suits legato notes and rests, whose whole length is in soundMicros.
    std::int64_t silentMicros = 0;
    bool background = false;
};

// The function returns void because ASSERT_EQ needs that. A wrong count leaves only this function,
// before the loop could index past the end of expected; the calling test goes on.
void expectNotes(std::string_view music, const std::vector<MusicNote>& notes,
                 const std::vector<Expected>& expected) {
    ASSERT_EQ(notes.size(), expected.size()) << '"' << music << '"';
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << '"' << music << "\" note " << i);
        const auto& e = expected[i];
        // A rest must be exactly 0.0. It needs its own branch because pitch(0) would give about
        // 15.4 Hz, a semitone below the lowest note.
        if (e.noteNumber == 0) {
            EXPECT_EQ(notes[i].frequency, 0.0);
        } else {
            EXPECT_NEAR(notes[i].frequency, pitch(e.noteNumber), 1e-9);
        }
        EXPECT_EQ(notes[i].soundMicros, e.soundMicros);
        EXPECT_EQ(notes[i].silentMicros, e.silentMicros);
        EXPECT_EQ(notes[i].background, e.background);
    }
}

// Each call starts from a default state, so no case can depend on the settings of an earlier one.
std::vector<MusicNote> parseFresh(std::string_view music) {
    MusicState state;
    return parseMusic(music, state);
}

// Numbers run in semitones from 1, so a note is 1 + 12 * octave + its step above C. A of octave 4
// is 1 + 48 + 9 = 58.
TEST(NotePitch, EqualTemperamentFromTheLowestC) {
    EXPECT_DOUBLE_EQ(noteFrequency(58), 440.0);      // A of octave 4
    EXPECT_NEAR(noteFrequency(49), 261.626, 0.001);  // middle C
    EXPECT_NEAR(noteFrequency(46), 220.0, 1e-9);     // A of octave 3
    EXPECT_NEAR(noteFrequency(1), 16.352, 0.001);    // N1, C of octave 0
    EXPECT_NEAR(noteFrequency(84), 1975.533, 0.001); // B of octave 6
    EXPECT_NEAR(noteFrequency(61) / noteFrequency(49), 2.0, 1e-12);
}

// A whole note lasts 240'000'000 / tempo microseconds, and the length divides that. Each dot
// multiplies the result by 1.5: an eighth at tempo 120 is 250'000, then 375'000, then 562'500.
// Adding half of the previous addition instead would give 437'500 for two dots.
TEST(NoteLength, WholeHalfQuarterAtATempo) {
    EXPECT_EQ(noteLengthMicros(4, 0, 120), 500'000);
    EXPECT_EQ(noteLengthMicros(1, 0, 120), 2'000'000);
    EXPECT_EQ(noteLengthMicros(8, 0, 60), 500'000);
    EXPECT_EQ(noteLengthMicros(8, 1, 120), 375'000);
    EXPECT_EQ(noteLengthMicros(8, 2, 120), 562'500);
    EXPECT_EQ(noteLengthMicros(1, 0, 32), 7'500'000); // the longest plain note
}

// 240'000'000 / 255 / 64 is 14'705.9, which rounds to 14'706. Articulation only moves the border
// between sound and silence, so the normal and the staccato note must have the same total.
TEST(NoteLength, SixtyFourthAtTempo255IsAbout15Milliseconds) {
    const auto notes = parseFresh("T255L64C MSC");
    ASSERT_EQ(notes.size(), 2u);
    const auto total = notes[0].soundMicros + notes[0].silentMicros;
    EXPECT_NEAR(static_cast<double>(total), 14'706, 1);
    EXPECT_NEAR(static_cast<double>(notes[0].soundMicros), total * 7.0 / 8.0, 1);
    EXPECT_EQ(notes[1].soundMicros + notes[1].silentMicros, total);
    EXPECT_NEAR(static_cast<double>(notes[1].soundMicros), total * 3.0 / 4.0, 1);
    EXPECT_LT(notes[1].soundMicros, notes[0].soundMicros);
}

TEST(NoteLength, EndlessDotsStopAtTheLongestNote) {
    // Unchecked growth by 1.5 for each of 100'000 dots would overflow, so the length has to stop
    // at longestNoteMicros. ML leaves no silence, which lets soundMicros show the full length. The
    // D proves that all the dots were consumed and that they lengthened the C alone.
    const std::string music = "MLT32L1C" + std::string(100'000, '.') + "D";
    const auto notes = parseFresh(music);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].soundMicros, longestNoteMicros);
    EXPECT_EQ(notes[1].soundMicros, 7'500'000);
}

struct MusicCase {
    const char* music;
    std::vector<Expected> notes;
};

// Names each case by its music string in the test list.
void PrintTo(const MusicCase& c, std::ostream* out) {
    *out << '"' << c.music << '"';
}

// Quarter notes at tempo 120 last 500 ms: 437.5 ms sound and 62.5 ms silence.
const Expected c4{49, 437'500, 62'500};

class ReadsMusic : public ::testing::TestWithParam<MusicCase> {};

// Runs once for each row of the five tables below.
TEST_P(ReadsMusic, IntoNotes) {
    const auto& c = GetParam();
    expectNotes(c.music, parseFresh(c.music), c.notes);
}

// Sharps and flats may cross a letter or an octave: E# is 54, the same as F, and C- is 48, the B
// of octave 3. A dotted eighth, C8., lasts 375'000 in all, of which 7/8 is 328'125. Spaces may
// stand between a note, its length and its dots.
const MusicCase notesCases[] = {
    MusicCase{"C", {c4}},
    MusicCase{"c", {c4}},
    MusicCase{"CDEFGAB",
              {c4,
               {51, 437'500, 62'500},
               {53, 437'500, 62'500},
               {54, 437'500, 62'500},
               {56, 437'500, 62'500},
               {58, 437'500, 62'500},
               {60, 437'500, 62'500}}},
    MusicCase{"C#", {{50, 437'500, 62'500}}},
    MusicCase{"C+", {{50, 437'500, 62'500}}},
    MusicCase{"D-", {{50, 437'500, 62'500}}},
    MusicCase{"E#", {{54, 437'500, 62'500}}},
    MusicCase{"C-", {{48, 437'500, 62'500}}},
    MusicCase{"C8", {{49, 218'750, 31'250}}},
    MusicCase{"C8.", {{49, 328'125, 46'875}}},
    MusicCase{"C 8 .", {{49, 328'125, 46'875}}},
    MusicCase{"MLC8..", {{49, 562'500}}},
    MusicCase{"MLC4...", {{49, 1'687'500}}},
    MusicCase{"C16D", {{49, 109'375, 15'625}, {51, 437'500, 62'500}}},
    MusicCase{"L8CD", {{49, 218'750, 31'250}, {51, 218'750, 31'250}}},
    MusicCase{"T60C", {{49, 875'000, 125'000}}},
    MusicCase{"MLT255L64C", {{49, 14'706}}},
};
INSTANTIATE_TEST_SUITE_P(Notes, ReadsMusic, ::testing::ValuesIn(notesCases));

// An octave step past either end stays at the end, so O6>C still gives 1 + 72 = 73. A note pushed
// out of 1..84 by its accidental is dropped: O6B# would be 85, and O0C- would be 0, which must not
// turn into a rest.
const MusicCase octavesCases[] = {
    MusicCase{"O2C", {{25, 437'500, 62'500}}},
    MusicCase{"O 2 C", {{25, 437'500, 62'500}}},
    MusicCase{"O0C", {{1, 437'500, 62'500}}},
    MusicCase{"O6B", {{84, 437'500, 62'500}}},
    MusicCase{"O6B#", {}},
    MusicCase{"O0C-", {}},
    MusicCase{">C", {{61, 437'500, 62'500}}},
    MusicCase{"<<C", {{25, 437'500, 62'500}}},
    MusicCase{"O6>C", {{73, 437'500, 62'500}}},
    MusicCase{"O0<C", {{1, 437'500, 62'500}}},
};
INSTANTIATE_TEST_SUITE_P(Octaves, ReadsMusic, ::testing::ValuesIn(octavesCases));

// N takes its length from L, and dots may follow it: N49. lasts 750'000, split into 656'250 and
// 93'750. Rests ignore articulation, so MSP8. is 375'000 with no silent part. In the staccato
// sixty-fourth, 3/4 of 14'706 is 11'029.5, rounded up to 11'030, and the silence takes the
// remaining 3'676. A number out of range or missing drops the command, and the C after it is still
// read.
const MusicCase noteNumbersAndRestsCases[] = {
    MusicCase{"N49", {c4}},
    MusicCase{"N=49", {c4}},
    MusicCase{"N= 49", {c4}},
    MusicCase{"n=49", {c4}},
    MusicCase{"N=+49", {c4}},
    MusicCase{"MFMST255L64N= 37", {{37, 11'030, 3'676}}},
    MusicCase{"L8N1", {{1, 218'750, 31'250}}},
    MusicCase{"N84", {{84, 437'500, 62'500}}},
    MusicCase{"N49.", {{49, 656'250, 93'750}}},
    MusicCase{"N0", {{0, 500'000}}},
    MusicCase{"MSN0.", {{0, 750'000}}},
    MusicCase{"N85C", {c4}},
    MusicCase{"N=-3C", {c4}},
    MusicCase{"N C", {c4}},
    MusicCase{"N=C", {c4}},
    MusicCase{"P4", {{0, 500'000}}},
    MusicCase{"P=4", {{0, 500'000}}},
    MusicCase{"MSP8.", {{0, 375'000}}},
    MusicCase{"P0C", {c4}},
    MusicCase{"P65C", {c4}},
    MusicCase{"PC", {c4}},
};
INSTANTIATE_TEST_SUITE_P(NoteNumbersAndRests, ReadsMusic,
                         ::testing::ValuesIn(noteNumbersAndRestsCases));

// Articulation and background hold from where they stand until changed, so one string can mix both
// kinds: in MBCMFD only the C is marked background.
const MusicCase modesCases[] = {
    MusicCase{"MLC", {{49, 500'000}}},
    MusicCase{"MSC", {{49, 375'000, 125'000}}},
    MusicCase{"MSMNC", {c4}},
    MusicCase{"mlc", {{49, 500'000}}},
    MusicCase{"MBC", {{49, 437'500, 62'500, true}}},
    MusicCase{"M B C", {{49, 437'500, 62'500, true}}},
    MusicCase{"MBMFC", {c4}},
    MusicCase{"MBCMFD", {{49, 437'500, 62'500, true}, {51, 437'500, 62'500}}},
};
INSTANTIATE_TEST_SUITE_P(Modes, ReadsMusic, ::testing::ValuesIn(modesCases));

// A bad command is skipped; what follows it still plays.
const MusicCase malformedCases[] = {
    MusicCase{"", {}},
    MusicCase{" ", {}},
    MusicCase{"O9C", {c4}},
    MusicCase{"O7C", {c4}},
    MusicCase{"OC", {c4}},
    MusicCase{"L0C", {c4}},
    MusicCase{"L65C", {c4}},
    MusicCase{"T31C", {c4}},
    MusicCase{"T256C", {c4}},
    MusicCase{"C0D", {{51, 437'500, 62'500}}},
    MusicCase{"C65D", {{51, 437'500, 62'500}}},
    MusicCase{"C99999999999999999999999D", {{51, 437'500, 62'500}}},
    MusicCase{"N99999999999999999999999C", {c4}},
    MusicCase{"MXC", {c4}},
    MusicCase{"M", {}},
    MusicCase{"ZC", {c4}},
    MusicCase{"...C", {c4}},
    MusicCase{"=C", {c4}},
    MusicCase{"#C", {c4}},
    MusicCase{"C##", {{50, 437'500, 62'500}}},
    MusicCase{"C;", {c4}},
    MusicCase{"O", {}},
    MusicCase{"T", {}},
    MusicCase{"L", {}},
    MusicCase{"N=", {}},
};
// A note with a bad length is dropped whole, not played at the default length: C0D gives only the
// D. Digits too many for an integer must count as out of range and not wrap into a valid number.
// In C## the first sign makes note 50 and the second is skipped.
INSTANTIATE_TEST_SUITE_P(Malformed, ReadsMusic, ::testing::ValuesIn(malformedCases));

TEST(MusicState, SettingsCarryOverToTheNextString) {
    MusicState state;
    EXPECT_TRUE(parseMusic("O2L8T60MSMB", state).empty());
    // The fields stand in the order octave, default length, tempo, articulation, background. With
    // these, the C below is 1 + 24 = 25 and lasts 500'000, of which staccato sounds 3/4.
    EXPECT_EQ(state, (MusicState{2, 8, 60, Articulation::staccato, true}));
    expectNotes("C", parseMusic("C", state), {{25, 375'000, 125'000, true}});
    EXPECT_EQ(state.octave, 2);
}

// The expected note c4 and every table row without its own settings rest on these defaults.
TEST(MusicState, StartsAtOctave4QuarterNotesTempo120NormalForeground) {
    EXPECT_EQ(MusicState{}, (MusicState{4, 4, 120, Articulation::normal, false}));
}

TEST(MusicState, OutOfRangeSettingsLeaveItAsItWas) {
    MusicState state;
    // None of these values is a default, so a bad command that reset the state would show up as
    // well as one that changed it.
    parseMusic("O3L16T200", state);
    const auto before = state;
    parseMusic("O9 L0 L65 T31 T256 O=-1 L T", state);
    EXPECT_EQ(state, before);
}

TEST(MusicState, ANoteOwnLengthLeavesTheDefaultLength) {
    MusicState state;
    parseMusic("L8C2", state);
    EXPECT_EQ(state.defaultLength, 8);
}

// Letters after M name modes, so the N of MN and the F of MF must not count as notes. A rest does
// count, even when written N=0.
TEST(MusicHasNotes, SettingsOnlyStringsHaveNone) {
    EXPECT_FALSE(musicHasNotes(""));
    EXPECT_FALSE(musicHasNotes("T255L64MFMN"));
    EXPECT_FALSE(musicHasNotes("MFMLT200L64"));
    EXPECT_FALSE(musicHasNotes("MB O3 > <"));
    EXPECT_TRUE(musicHasNotes("O2C"));
    EXPECT_TRUE(musicHasNotes("P4"));
    EXPECT_TRUE(musicHasNotes("MB ML T100 L64 N=0"));
}

// Random strings made of the language's own characters: reading always ends,
// every note lies within the range of notes and lengths, and the state stays
// within its ranges.
TEST(MalformedMusic, RandomStringsAlwaysGiveSaneNotes) {
    // The last characters are outside the language. The byte 0xff is negative where char is
    // signed, which tries the reader's handling of characters.
    const std::string alphabet = "ABCDEFGabcdefgNOPLTMnlsfb#+-.=<> 0123456789xz;\t\x01\xff";
    // The fixed seed repeats the same strings on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(12345);
    // Both bounds are inclusive, hence size() - 1.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> size(0, 48);
    // Shared by all rounds, so each string starts from whatever settings the earlier ones left.
    MusicState state;
    for (int round = 0; round < 20'000; ++round) {
        std::string music;
        for (int n = size(random); n > 0; --n) {
            music += alphabet[pick(random)];
        }
        for (const auto& note : parseMusic(music, state)) {
            ASSERT_TRUE(note.frequency == 0.0 || (note.frequency >= noteFrequency(1) - 1e-9 &&
                                                  note.frequency <= noteFrequency(84) + 1e-9))
                << music;
            const auto total = note.soundMicros + note.silentMicros;
            ASSERT_GE(note.silentMicros, 0) << music;
            // The shortest possible note is an undotted sixty-fourth at tempo 255.
            ASSERT_GE(total, 14'706) << music;
            ASSERT_LE(total, longestNoteMicros) << music;
        }
        ASSERT_TRUE(state.octave >= 0 && state.octave <= 6) << music;
        ASSERT_TRUE(state.defaultLength >= 1 && state.defaultLength <= 64) << music;
        ASSERT_TRUE(state.tempo >= 32 && state.tempo <= 255) << music;
    }
}

} // namespace
} // namespace zarnix
