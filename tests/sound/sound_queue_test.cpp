// SPDX-License-Identifier: GPL-3.0-or-later
// The shared queue of music notes and tones on a virtual clock: what waits,
// what returns at once, and what the loudspeaker and the event log are given.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/kit.h"
#include "platform/sound.h"
#include "tests/sound/virtual_speaker.h"

namespace zarnix {
namespace {

using testing::EventRecorder;
using testing::HandedTone;
using testing::VirtualSpeaker;

// A sixty-fourth at tempo 255 lasts 14 706 us; normal notes sound 7/8 of it.
constexpr std::int64_t shortNote = 14'706;
// 7/8 of 14'706 is 12'867.75, rounded up; the other 1'838 us are silence.
constexpr std::int64_t shortSound = 12'868;
constexpr std::int64_t oneTick = 54'945; // 1 / 18.2 s

// Each test plays through a real Kit and SoundEngine, and reads the results from speaker (tones,
// sleeps, clock) and log (notes). The constructor's settings carry over, so a plain letter in a
// test is a foreground note of shortNote microseconds.
class SoundQueue : public ::testing::Test {
  protected:
    SoundQueue() {
        kit.setEventSink(&log);
        sound.playMusic("T255L64MNMF");
    }
    // Order matters: kit is built on speaker and sound is taken from kit. Members are destroyed in
    // reverse, so speaker and log outlive the kit that uses them.
    VirtualSpeaker speaker;
    EventRecorder log;
    Kit kit{speaker};
    SoundEngine& sound = kit.sound();
};

// Empty lists here also show that the constructor's own settings string left nothing behind.
TEST_F(SoundQueue, SettingsAloneNeitherSoundNorWait) {
    sound.playMusic("MFMLT200L64");
    EXPECT_TRUE(speaker.tones.empty());
    EXPECT_TRUE(speaker.sleeps.empty());
    EXPECT_EQ(speaker.now, 0);
}

// The call also waits out the silent part of the last note, so the clock stands at 3 * 14'706 =
// 44'118. The log gives the sounding time in milliseconds, not the whole note.
TEST_F(SoundQueue, ForegroundReturnsWhenTheNotesHaveSounded) {
    sound.playMusic("CEG");
    EXPECT_EQ(speaker.now, 3 * shortNote);
    const std::vector<HandedTone> expected{{noteFrequency(49), 0, shortSound},
                                           {noteFrequency(53), shortNote, shortSound},
                                           {noteFrequency(56), 2 * shortNote, shortSound}};
    EXPECT_EQ(speaker.tones, expected);
    ASSERT_EQ(log.notes.size(), 3u);
    EXPECT_DOUBLE_EQ(log.notes[1].frequency, noteFrequency(53));
    EXPECT_DOUBLE_EQ(log.notes[1].milliseconds, 12.868);
    EXPECT_EQ(log.notes[1].startMicros, shortNote);
}

TEST_F(SoundQueue, RestsGoToTheLoudspeakerAndTheLogAsSilence) {
    sound.playMusic("T120P4");
    EXPECT_EQ(speaker.tones, (std::vector<HandedTone>{{0.0, 0, 500'000}}));
    ASSERT_EQ(log.notes.size(), 1u);
    EXPECT_EQ(log.notes[0].frequency, 0.0);
    EXPECT_DOUBLE_EQ(log.notes[0].milliseconds, 500.0);
    EXPECT_EQ(speaker.now, 500'000);
}

// Tones reach the speaker ahead of time with their future start times, so all three are there
// while the clock is still at 0.
TEST_F(SoundQueue, BackgroundQueuesAndReturnsAtOnce) {
    sound.playMusic("MBCDE");
    EXPECT_EQ(speaker.now, 0);
    EXPECT_TRUE(speaker.sleeps.empty());
    ASSERT_EQ(speaker.tones.size(), 3u);
    EXPECT_EQ(speaker.tones[2].startMicros, 2 * shortNote);
    EXPECT_EQ(sound.notesWaiting(), 2); // the first one is already sounding
}

TEST_F(SoundQueue, ForegroundMusicWaitsForTheQueuedNotesToo) {
    sound.playMusic("MBCDE");
    sound.playMusic("MFC");
    EXPECT_EQ(speaker.now, 4 * shortNote);
    EXPECT_EQ(speaker.tones.back().startMicros, 3 * shortNote);
}

// The mode is taken note by note within one string: the call waits for C, then queues D and
// returns just as D starts.
TEST_F(SoundQueue, BackgroundNoteAfterAForegroundOneWaitsForIt) {
    sound.playMusic("MFC MBD");
    EXPECT_EQ(speaker.now, shortNote);
    EXPECT_EQ(speaker.tones.back().startMicros, shortNote);
}

TEST_F(SoundQueue, AFullQueueMakesTheCallerWaitForRoom) {
    // 40 notes: the first sounds at once, 32 wait, and each further note
    // waits until one more has started.
    sound.playMusic("MB" + std::string(40, 'C'));
    // The last note, index 39, finds room when index 7 starts and leaves 8 to 39 waiting, which is
    // 32 notes.
    EXPECT_EQ(speaker.now, 7 * shortNote);
    EXPECT_EQ(sound.notesWaiting(), SoundEngine::queueCapacity);
    ASSERT_EQ(speaker.tones.size(), 40u);
    for (std::size_t i = 0; i < speaker.tones.size(); ++i) {
        EXPECT_EQ(speaker.tones[i].startMicros, static_cast<std::int64_t>(i) * shortNote);
    }
}

// The largest count that fits without waiting: one sounding and 32 in the queue.
TEST_F(SoundQueue, QueueOfThirtyTwoWaitingNotesDoesNotWait) {
    sound.playMusic("MB" + std::string(33, 'C'));
    EXPECT_EQ(speaker.now, 0);
    EXPECT_EQ(sound.notesWaiting(), 32);
}

// Durations are in ticks of 1/18.2 s, so 18.2 is one second. Unlike a foreground note, the tone is
// waited for only until it starts.
TEST_F(SoundQueue, ToneWaitsForTheQueueThenReturnsWhileItSounds) {
    sound.playMusic("MBCDE");
    sound.playMusic("MF");
    sound.playTone(440, 18.2);
    EXPECT_EQ(speaker.now, 3 * shortNote);
    EXPECT_EQ(speaker.tones.back(), (HandedTone{440.0, 3 * shortNote, 1'000'000}));
    ASSERT_EQ(log.notes.size(), 4u);
    EXPECT_DOUBLE_EQ(log.notes.back().milliseconds, 1000.0);
}

TEST_F(SoundQueue, TonesFollowOneAnother) {
    sound.playTone(370, 1);
    EXPECT_EQ(speaker.now, 0);
    sound.playTone(305, 1);
    EXPECT_EQ(speaker.now, oneTick);
    // 0.35 / 18.2 s is 19'230.8 us, rounded to 19'231.
    sound.playTone(330, 0.35);
    EXPECT_EQ(speaker.now, 2 * oneTick);
    EXPECT_EQ(speaker.tones.back(), (HandedTone{330.0, 2 * oneTick, 19'231}));
}

TEST_F(SoundQueue, MusicAfterAToneWaitsForTheTone) {
    sound.playTone(440, 1);
    sound.playMusic("C");
    EXPECT_EQ(speaker.tones.back().startMicros, oneTick);
    EXPECT_EQ(speaker.now, oneTick + shortNote);
}

// In background mode playTone does not even wait for its turn: the second tone is queued to start
// at one second while the clock stays at 0.
TEST_F(SoundQueue, TonesInBackgroundModeOnlyQueue) {
    sound.playMusic("MB");
    sound.playTone(440, 18.2);
    sound.playTone(220, 18.2);
    EXPECT_EQ(speaker.now, 0);
    EXPECT_EQ(speaker.tones.back().startMicros, 1'000'000);
}

// The dropped notes must also give back their time. Otherwise D would start after ten notes
// instead of at 0.
TEST_F(SoundQueue, ZeroDurationStopsTheToneAndEmptiesTheQueue) {
    sound.playMusic("MB" + std::string(10, 'C'));
    sound.playTone(1000, 0);
    EXPECT_EQ(speaker.stops, 1);
    EXPECT_EQ(sound.notesWaiting(), 0);
    sound.playMusic("MFD");
    EXPECT_EQ(speaker.tones.back().startMicros, 0);
    EXPECT_EQ(speaker.now, shortNote);
}

// The first tone would last 100 / 18.2 s, about 5.5 s, and the next one would have to wait for it.
TEST_F(SoundQueue, ZeroDurationStopsALongTone) {
    sound.playTone(40, 100);
    sound.playTone(40, 0);
    sound.playTone(50, 1);
    EXPECT_EQ(speaker.now, 0);
    EXPECT_EQ(speaker.tones.back().startMicros, 0);
}

// A negative or NaN duration is ignored and must not act like 0, so stops remains 0. A bad
// frequency keeps its duration but plays as silence. A huge duration has to be limited before it
// becomes an integer, since converting an out-of-range double is undefined.
TEST_F(SoundQueue, UnplayableTonesAreHarmless) {
    sound.playTone(440, -1);
    sound.playTone(440, std::nan(""));
    EXPECT_TRUE(speaker.tones.empty());
    EXPECT_EQ(speaker.stops, 0);
    sound.playTone(std::nan(""), 1);
    sound.playTone(-5, 1);
    ASSERT_EQ(speaker.tones.size(), 2u);
    EXPECT_EQ(speaker.tones[0].frequency, 0.0);
    EXPECT_EQ(speaker.tones[1].frequency, 0.0);
    sound.playTone(440, 1e300);
    EXPECT_GT(speaker.tones.back().soundMicros, 0);
}

// 0.05 / 18.2 s is 2'747 us; a duration below one tick is not rounded to zero, which would mean
// stop.
TEST_F(SoundQueue, AShortToneStillSounds) {
    sound.playTone(45, 0.05);
    EXPECT_EQ(speaker.tones.back(), (HandedTone{45.0, 0, 2'747}));
}

TEST_F(SoundQueue, StateCarriesFromOneCallToTheNext) {
    sound.playMusic("O2L8T60MS");
    EXPECT_EQ(sound.musicState(), (MusicState{2, 8, 60, Articulation::staccato, false}));
    sound.playMusic("C");
    EXPECT_EQ(speaker.tones.back(), (HandedTone{noteFrequency(25), 0, 375'000}));
}

TEST_F(SoundQueue, WaitingForMusicCountsAsAWaitForKeyPolling) {
    kit.readKey();
    // The first poll may itself move the clock, so the check below counts from here.
    const auto afterPoll = speaker.now;
    sound.playMusic("C");
    kit.readKey(); // no extra frame: the music was a wait
    EXPECT_EQ(speaker.now, afterPoll + shortNote);
}

TEST_F(SoundQueue, WithoutAnEventSinkNotesStillSound) {
    kit.setEventSink(nullptr);
    sound.playMusic("CD");
    EXPECT_EQ(speaker.tones.size(), 2u);
    EXPECT_TRUE(log.notes.empty());
}

} // namespace
} // namespace zarnix
