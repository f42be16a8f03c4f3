// SPDX-License-Identifier: GPL-3.0-or-later
// The square-wave voice on SDL's own stand-in drivers: the dummy driver,
// which plays nothing but runs a thread as a real device does, and the disk
// driver, which records what the voice mixed.
#include "platform/sdl/sdl_audio.h"
#include "tests/sdl/audio_threads.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>

namespace zarnix {

using test_support::audioThreads;
using test_support::readWholeFile;
using test_support::TemporaryFolder;
namespace {

TEST(FirstBufferStart, ReachesBackForAWaitingToneByTwentyMillisecondsAtMost) {
    constexpr double justGone = 1'000'000;
    const struct {
        double firstTone;
        double bufferStart;
    } cases[] = {
        {1'005'000, justGone}, // still to come: the stretch just gone
        {justGone, justGone},  // starts with the buffer
        {985'000, 985'000},    // waited 15 ms while the device opened
        {justGone - startLagMicros, justGone - startLagMicros},
        {900'000, justGone - startLagMicros}, // waited too long: loses its beginning
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstBufferStart(justGone, c.firstTone), c.bufferStart) << c.firstTone;
    }
}

// A thread just started names itself a moment later.
bool audioThreadStarts() {
    for (int i = 0; i < 100 && audioThreads() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return audioThreads() > 0;
}

// A thread that has ended leaves the process's task list a moment later on a
// busy machine.
bool audioThreadsEnd() {
    for (int i = 0; i < 100 && audioThreads() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return audioThreads() == 0;
}

std::int64_t steadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A voice on the clock `now`, set by the test, or on the steady clock.
class VoiceOnDriver : public ::testing::Test {
  protected:
    bool open(const char* driver, bool steadyClock = false) {
        SDL_setenv("SDL_AUDIODRIVER", driver, 1);
        SDL_setenv("SDL_DISKAUDIOFILE", folder.file("audio.raw").c_str(), 1);
        if (steadyClock) {
            voice.emplace(&steadyMicros);
        } else {
            voice.emplace([this] { return now.load(); });
        }
        return voice->open();
    }
    void TearDown() override {
        voice.reset();
        SDL_Quit();
    }

    // Rests the voice until the tones handed over have sounded and faded.
    void restUntilPaused() {
        for (int i = 0; i < 400 && !voice->isPaused(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            voice->restWhenSilent();
        }
        ASSERT_TRUE(voice->isPaused());
    }

    // Silent since `from`: open for two seconds, then closed with its thread.
    void expectClosedTwoSecondsAfter(std::int64_t from) {
        now = from + 1'900'000;
        voice->restWhenSilent();
        EXPECT_TRUE(voice->isOpen()) << "silent for less than two seconds";
        now = from + 2'000'000;
        voice->restWhenSilent();
        EXPECT_FALSE(voice->isOpen());
        EXPECT_TRUE(audioThreadsEnd());
    }

    TemporaryFolder folder;
    std::atomic<std::int64_t> now{0};
    std::optional<SquareVoice> voice;
};

TEST_F(VoiceOnDriver, ASilentVoiceClosesItsDeviceAndTheNextToneOpensIt) {
    ASSERT_TRUE(open("dummy"));
    EXPECT_TRUE(audioThreadStarts());

    expectClosedTwoSecondsAfter(0); // it opens paused
    EXPECT_TRUE(voice->isResting());
    EXPECT_TRUE(voice->hasSound());

    voice->tone(440, now, 50'000);
    EXPECT_TRUE(voice->isOpen());
    EXPECT_FALSE(voice->isPaused());
    EXPECT_TRUE(audioThreadStarts());

    now = 2'100'000;
    restUntilPaused();
    expectClosedTwoSecondsAfter(2'100'000);
}

TEST_F(VoiceOnDriver, WhenTheDeviceCannotOpenAgainTheVoiceStaysSilent) {
    ASSERT_TRUE(open("dummy"));
    now = 3'000'000;
    voice->restWhenSilent();
    ASSERT_TRUE(voice->isResting());

    // The sound system gone while the voice rested.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    voice->tone(440, now, 50'000);
    EXPECT_FALSE(voice->isOpen());
    EXPECT_FALSE(voice->hasSound());
    EXPECT_FALSE(voice->isResting()) << "no further try at every note";
    voice->releaseUnusedAudio();
    EXPECT_TRUE(audioThreadsEnd());
}

// Loud samples of the disk driver's recording.
long loudSamples(const std::string& raw) {
    long loud = 0;
    for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
        float sample;
        std::memcpy(&sample, raw.data() + i, 4);
        loud += std::abs(sample) > 0.05f;
    }
    return loud;
}

// The disk driver is kept open through silences: opened again it would
// start its recording afresh.
TEST_F(VoiceOnDriver, TheDiskDriverKeepsRecordingThroughSilences) {
    ASSERT_TRUE(open("disk"));
    now = 10'000'000;
    voice->restWhenSilent();
    EXPECT_TRUE(voice->isOpen());
    EXPECT_FALSE(voice->isResting());
}

// A tone handed over 18 ms before the device runs, as when it is still
// opening, is heard whole: the first buffer reaches back to its start.
TEST_F(VoiceOnDriver, AToneThatWaitedForTheDeviceIsHeardWhole) {
    ASSERT_TRUE(open("disk", true));
    constexpr std::int64_t toneMicros = 100'000;
    voice->tone(440, steadyMicros() - 18'000, toneMicros);
    restUntilPaused();
    voice.reset();
    const long loud = loudSamples(readWholeFile(folder.file("audio.raw")));
    // The ramps at both edges take 3 ms each, about half of it quiet.
    EXPECT_GE(loud, (toneMicros - 3'000) * 48 / 1000) << loud;
    EXPECT_LE(loud, (toneMicros + 3'000) * 48 / 1000);
}

} // namespace
} // namespace zarnix
