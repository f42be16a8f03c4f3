// SPDX-License-Identifier: GPL-3.0-or-later
// The effect table, read as playEffect plays it: the reset string first.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/effect_table.h"
#include "platform/sound.h"

namespace zarnix {
namespace {

// Parses tunes from the standard effect table and checks the notes that come out: pitch, length,
// and foreground or background. playedAsEffect starts from a fresh MusicState, applies the reset
// string, which must yield no notes, and parses the tune in that same state, so settings from one
// call never reach the next. The tests find a tune with effect and turn frequencies into note
// numbers with noteNumberOf.
std::vector<MusicNote> playedAsEffect(std::string_view tune) {
    MusicState state;
    EXPECT_TRUE(parseMusic("T255L64MFMN", state).empty());
    return parseMusic(tune, state);
}

// Searches the table in order; an effect without an entry throws, which fails the calling test.
const EffectTune& effect(Effect wanted) {
    for (const auto& e : standardEffectTunes()) {
        if (e.effect == wanted) {
            return e;
        }
    }
    throw std::out_of_range("no effect " + std::to_string(effectNumber(wanted)));
}

// Counts semitones from A at 440 Hz, which is note 58: 220 Hz gives 58 - 12 = 46. The frequency
// must be above zero for the logarithm.
int noteNumberOf(double frequency) {
    return static_cast<int>(std::lround(58 + 12 * std::log2(frequency / 440.0)));
}

TEST(EffectTable, NumbersRiseWithinTheTable) {
    // Starting one below the first number lets the first entry use it; a repeated number fails as
    // well as a falling one.
    int previous = firstEffectNumber - 1;
    for (const auto& e : standardEffectTunes()) {
        EXPECT_GT(effectNumber(e.effect), previous);
        EXPECT_LE(effectNumber(e.effect), lastEffectNumber);
        previous = effectNumber(e.effect);
    }
}

TEST(EffectTable, EveryTunePlaysNotes) {
    for (const auto& e : standardEffectTunes()) {
        EXPECT_FALSE(playedAsEffect(e.string).empty()) << effectNumber(e.effect) << " " << e.string;
    }
}

TEST(EffectTable, TunesWithoutSettingsPlaySixtyFourthsAtTempo255InTheForeground) {
    const auto notes = playedAsEffect(effect(Effect::triad).string); // "O4CEG"
    ASSERT_EQ(notes.size(), 3u);
    for (const auto& n : notes) {
        // A whole note lasts 4 x 60 / 255 seconds, and a 64th of that is 14,706 microseconds.
        EXPECT_EQ(n.soundMicros + n.silentMicros, 14'706);
        EXPECT_FALSE(n.background);
    }
    EXPECT_EQ(noteNumberOf(notes[0].frequency), 49);
    EXPECT_EQ(noteNumberOf(notes[1].frequency), 53);
    EXPECT_EQ(noteNumberOf(notes[2].frequency), 56);
}

TEST(EffectTable, PopUpClicksPlayStaccatoInTheBackground) {
    const auto notes = playedAsEffect(effect(Effect::popUp).string);
    ASSERT_EQ(notes.size(), 16u);
    for (const auto& n : notes) {
        EXPECT_TRUE(n.background);
        // Staccato sounds for three quarters of the note, about 11,029.5 microseconds, hence the
        // tolerance of 1 for rounding.
        EXPECT_NEAR(static_cast<double>(n.soundMicros), 14'706 * 0.75, 1);
    }
    EXPECT_EQ(noteNumberOf(notes[0].frequency), 37);
    EXPECT_EQ(noteNumberOf(notes[1].frequency), 48);
}

TEST(EffectTable, BlanksBetweenCommandsAreIgnored) {
    const auto notes = playedAsEffect(effect(Effect::buzz).string);
    ASSERT_EQ(notes.size(), 5u);
    const int expected[] = {22, 46, 70, 22, 22}; // A of octaves 1, 3, 5, 1, 1
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(noteNumberOf(notes[i].frequency), expected[i]);
        EXPECT_TRUE(notes[i].background);
    }
}

TEST(EffectTable, TempoChangesBetweenNotes) {
    const auto notes = playedAsEffect(effect(Effect::fanfare).string);
    ASSERT_EQ(notes.size(), 6u);
    // Quarter notes last 60,000,000 / tempo microseconds: 255 gives 235,294 and 220 gives 272,727.
    const std::int64_t lengths[] = {235'294, 272'727, 250'000, 400'000, 240'000, 300'000};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].soundMicros + notes[i].silentMicros, lengths[i]) << i;
    }
}

TEST(EffectTable, FlatsAndOwnLengthsOfThePedeTune) {
    const auto notes = playedAsEffect(effect(Effect::dirge).string);
    ASSERT_EQ(notes.size(), 11u);
    EXPECT_EQ(noteNumberOf(notes[4].frequency), 33); // A- of octave 2 is G#
    // L3 at tempo 166: (4 / 3) x (60 / 166) seconds.
    EXPECT_EQ(notes[4].soundMicros + notes[4].silentMicros, 481'928);
}

TEST(EffectTable, StateLeftByATuneCarriesOn) {
    MusicState state;
    parseMusic("T255L64MFMN", state);
    parseMusic(effect(Effect::confirm).string, state);
    EXPECT_EQ(state.tempo, 100);
    EXPECT_EQ(state.defaultLength, 24);
    // No reset string comes between the tunes, so this one starts from the tempo and length just
    // checked.
    parseMusic(effect(Effect::octavesDown).string, state);
    EXPECT_TRUE(state.background);
    EXPECT_EQ(state.articulation, Articulation::legato);
}

} // namespace
} // namespace zarnix
