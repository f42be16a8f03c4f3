// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the pitches of the square-wave notes in a raw recording (32-bit
// float, one channel) and checks that the expected frequencies sound in
// that order, each within 3 percent:
//   zarnix-audio-notes FILE RATE FREQUENCY...
// Notes too short to hold two whole half-waves are skipped.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<float> readSamples(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    float value = 0;
    while (in.read(reinterpret_cast<char*>(&value), sizeof value)) {
        samples.push_back(value);
    }
    return samples;
}

// One frequency for every burst of sound, from the median half-wave.
std::vector<double> burstPitches(const std::vector<float>& samples, double rate) {
    constexpr float quiet = 0.01f;
    const auto maxGap = static_cast<size_t>(rate / 1000); // a millisecond
    std::vector<double> pitches;
    size_t i = 0;
    while (i < samples.size()) {
        while (i < samples.size() && std::fabs(samples[i]) < quiet) {
            ++i;
        }
        std::vector<size_t> crossings;
        size_t silent = 0;
        int sign = 0;
        for (; i < samples.size() && silent <= maxGap; ++i) {
            if (std::fabs(samples[i]) < quiet) {
                ++silent;
                continue;
            }
            silent = 0;
            const int now = samples[i] > 0 ? 1 : -1;
            if (sign != 0 && now != sign) {
                crossings.push_back(i);
            }
            sign = now;
        }
        if (crossings.size() >= 3) {
            std::vector<double> halves;
            for (size_t k = 1; k < crossings.size(); ++k) {
                halves.push_back(static_cast<double>(crossings[k] - crossings[k - 1]));
            }
            std::nth_element(halves.begin(), halves.begin() + halves.size() / 2, halves.end());
            pitches.push_back(rate / (2 * halves[halves.size() / 2]));
        }
    }
    return pitches;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FILE RATE FREQUENCY...\n", argv[0]);
        return 2;
    }
    const std::vector<float> samples = readSamples(argv[1]);
    const double rate = std::stod(argv[2]);
    const std::vector<double> pitches = burstPitches(samples, rate);
    std::printf("%zu samples, %zu notes measured\n", samples.size(), pitches.size());
    size_t next = 0;
    for (int a = 3; a < argc; ++a) {
        const double wanted = std::stod(argv[a]);
        while (next < pitches.size() && std::fabs(pitches[next] - wanted) > 0.03 * wanted) {
            ++next;
        }
        if (next == pitches.size()) {
            std::fprintf(stderr, "no note of %.2f Hz where it should follow\n", wanted);
            for (double p : pitches) {
                std::fprintf(stderr, " %.1f", p);
            }
            std::fprintf(stderr, "\n");
            return 1;
        }
        std::printf("%.2f Hz heard as %.2f Hz\n", wanted, pitches[next]);
        ++next;
    }
    return 0;
}
