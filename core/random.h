// SPDX-License-Identifier: GPL-3.0-or-later
// RND, INT and CINT of the program's formulas: a uniform generator over
// [0, 1), seeded once at start-up.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace zarnix {

class Random {
  public:
    void seed(std::uint32_t value) { engine_.seed(value); }
    double rnd() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    // INT(RND x n) + k
    int below(int n, int k = 0) { return static_cast<int>(std::floor(rnd() * n)) + k; }

  private:
    std::mt19937 engine_{1};
};

// CINT: nearest whole number, halves to the even neighbour.
inline int cint(double value) {
    return static_cast<int>(std::nearbyint(value));
}

} // namespace zarnix
