// SPDX-License-Identifier: GPL-3.0-or-later
// Plays tunes through the sound engine and the desktop square-wave voice into
// SDL's disk audio driver, keeps the result as a WAV for listening, and checks
// the pitch and length of every note heard.
//
//   zarnix-sound-listen OUTPUT-FOLDER
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/kit_internals.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sound.h"

namespace zarnix {
namespace {

constexpr int sampleRate = 48'000; // what the voice asks the device for
constexpr int bufferSamples = 512; // and the buffer it asks for

// The clock runs on the audio device: each buffer the voice fills moves it on
// by one buffer, so the disk driver's loose pacing cannot make the voice
// drift from the clock and skip to catch up.
class ListenBackend : public Backend {
  public:
    ListenBackend() : voice([this] { return audioThreadClock(); }) {}

    std::int64_t nowMicros() override { return microsOf(buffersFilled_.load()); }
    void sleepUntil(Kit& kit, std::int64_t micros) override {
        while (nowMicros() < micros) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        KitInternals::waited(kit);
    }
    void pumpEvents(Kit&) override {}
    void present(const ScreenView&) override {}
    void audioTone(double frequency, std::int64_t startMicros, std::int64_t soundMicros) override {
        voice.tone(frequency, startMicros, soundMicros);
    }
    void audioStop() override { voice.stop(); }
    std::int64_t localEpochSecondsAtStart() override { return 0; }
    int utcOffsetSecondsAtStart() override { return 0; }
    std::uint32_t randomSeed() override { return 1; }
    std::string executablePath() override { return {}; }

  private:
    static std::int64_t microsOf(std::int64_t buffers) {
        return buffers * bufferSamples * 1'000'000 / sampleRate;
    }
    // Read once by the voice for each buffer it fills.
    std::int64_t audioThreadClock() { return microsOf(buffersFilled_++); }

    std::atomic<std::int64_t> buffersFilled_{0};

  public:
    SquareVoice voice; // closed before the clock it reads goes
};

struct Heard {
    double startMs;
    double lengthMs;
    double frequency;
};

// Runs of sound separated by at least `gapMs` of silence, each with the
// frequency measured from the zero crossings of its middle part.
std::vector<Heard> listen(const std::vector<float>& samples, double gapMs) {
    const auto gap = static_cast<std::size_t>(gapMs * sampleRate / 1000);
    std::vector<Heard> heard;
    std::size_t i = 0;
    while (i < samples.size()) {
        while (i < samples.size() && std::abs(samples[i]) < 0.01f) {
            ++i;
        }
        if (i == samples.size()) {
            break;
        }
        const std::size_t begin = i;
        std::size_t lastOn = i;
        while (i < samples.size() && i - lastOn < gap) {
            if (std::abs(samples[i]) >= 0.01f) {
                lastOn = i;
            }
            ++i;
        }
        const std::size_t end = lastOn + 1;
        const std::size_t from = begin + (end - begin) / 5;
        const std::size_t to = end - (end - begin) / 5;
        double first = -1, last = -1;
        int crossings = 0;
        for (std::size_t k = from + 1; k < to; ++k) {
            if ((samples[k - 1] < 0) != (samples[k] < 0)) {
                const double t =
                    static_cast<double>(k - 1) + samples[k - 1] / (samples[k - 1] - samples[k]);
                if (first < 0) {
                    first = t;
                }
                last = t;
                ++crossings;
            }
        }
        const double frequency =
            crossings > 1 ? (crossings - 1) / 2.0 / ((last - first) / sampleRate) : 0.0;
        heard.push_back(
            {begin * 1000.0 / sampleRate, (end - begin) * 1000.0 / sampleRate, frequency});
    }
    return heard;
}

void writeWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b) {
            out.put(static_cast<char>((value >> (8 * b)) & 0xFF));
        }
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    put(36 + dataBytes, 4);
    out << "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(sampleRate, 4);
    put(sampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out << "data";
    put(dataBytes, 4);
    for (float s : samples) {
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        put(static_cast<std::uint16_t>(value), 2);
    }
}

std::vector<float> readRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) {
        samples.push_back(s);
    }
    return samples;
}

constexpr double fadeOutMs = 4;

struct Expect {
    double frequency;
    double lengthMs;
};

// Renders `play` into a WAV named `name`; true when the notes heard are `expected`.
template <typename Play>
bool check(const std::string& folder, const std::string& name, double gapMs, Play play,
           const std::vector<Expect>& expected) {
    const std::string raw = folder + "/" + name + ".raw";
    std::remove(raw.c_str());
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    {
        ListenBackend backend;
        if (!backend.voice.open()) {
            std::fprintf(stderr,
                         "%s: the disk audio driver did not open: %s\n",
                         name.c_str(),
                         SDL_GetError());
            return false;
        }
        Kit kit(backend);
        play(kit);
        backend.sleepUntil(kit, backend.nowMicros() + 1'000'000); // let the last note out
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const auto samples = readRaw(raw);
    writeWav(folder + "/" + name + ".wav", samples);
    std::remove(raw.c_str());

    const auto heard = listen(samples, gapMs);
    bool good = heard.size() == expected.size();
    for (std::size_t i = 0; i < std::max(heard.size(), expected.size()); ++i) {
        std::string verdict;
        if (i < heard.size() && i < expected.size()) {
            const bool pitch = std::abs(heard[i].frequency / expected[i].frequency - 1) < 0.003;
            // The voice fades each note out over a few milliseconds after its end.
            const double tail = heard[i].lengthMs - expected[i].lengthMs;
            const bool length = tail >= 0 && tail < fadeOutMs;
            good = good && pitch && length;
            verdict = pitch && length ? "ok" : "WRONG";
        }
        std::printf(
            "%s %2zu: heard %8.2f Hz %7.2f ms at %8.2f ms; expected %8.2f Hz %7.2f ms  %s\n",
            name.c_str(),
            i,
            i < heard.size() ? heard[i].frequency : 0.0,
            i < heard.size() ? heard[i].lengthMs : 0.0,
            i < heard.size() ? heard[i].startMs : 0.0,
            i < expected.size() ? expected[i].frequency : 0.0,
            i < expected.size() ? expected[i].lengthMs : 0.0,
            verdict.c_str());
    }
    return good;
}

} // namespace
} // namespace zarnix

int main(int argc, char** argv) {
    using namespace zarnix;
    if (argc != 2) {
        std::fprintf(stderr, "usage: zarnix-sound-listen OUTPUT-FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool good = true;

    // A scale of eighths at tempo 120 (218.75 ms sounding, 31.25 ms apart),
    // then a tone of half a second.
    std::vector<Expect> scale;
    for (int n : {49, 51, 53, 54, 56, 58, 60, 61}) {
        scale.push_back({noteFrequency(n), 218.75});
    }
    scale.push_back({440.0, 500.0});
    good = check(
               folder,
               "scale",
               5.0,
               [](Kit& kit) {
                   kit.playMusic("T120 L8 MN O4 CDEFGAB O5C");
                   kit.playTone(440, 9.1);
               },
               scale) &&
           good;

    // The climber's fanfare (effect 1010 after the reset string of every
    // effect): quarter notes that change tempo from note to note, each
    // sounding 7/8 of a quarter at its own tempo.
    std::vector<Expect> fanfare;
    for (auto [note, tempo] : {std::pair{37, 255},
                               std::pair{41, 220},
                               std::pair{44, 240},
                               std::pair{49, 150},
                               std::pair{44, 250},
                               std::pair{49, 200}}) {
        fanfare.push_back({noteFrequency(note), 0.875 * 60'000.0 / tempo});
    }
    good = check(
               folder,
               "fanfare",
               5.0,
               [](Kit& kit) {
                   kit.playMusic("T255L64MFMN");
                   kit.playMusic("L4O3CT220ET240GT150O4CT250O3GT200O4C");
               },
               fanfare) &&
           good;

    // The pop-up click of the program: sixteen staccato sixty-fourths at
    // tempo 255, 11 ms each with 3.7 ms between them, in the background.
    std::vector<Expect> clicks;
    for (int i = 0; i < 8; ++i) {
        clicks.push_back({noteFrequency(37), 11.03});
        clicks.push_back({noteFrequency(48), 11.03});
    }
    good = check(folder,
                 "clicks",
                 0.3,
                 [](Kit& kit) {
                     kit.playMusic("T255L64MFMN");
                     kit.playMusic("MBMSO3CBCBCBCBCBCBCBCB");
                     kit.playMusic("MF");
                     kit.playTone(1000, 0.0001); // waits until the clicks have sounded
                 },
                 {clicks.begin(), clicks.end()}) &&
           good;
    return good ? 0 : 1;
}
