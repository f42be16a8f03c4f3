// The numbered sound effects the program plays through playEffect: short
// music-macro strings for clicks, jingles and fanfares. Numbers not listed
// have no tune of their own.
#pragma once

#include <span>
#include <string_view>

namespace zarnix {

struct EffectTune {
    int number;              // 1001..1100
    std::string_view string; // music-macro string
};

constexpr int firstEffectNumber = 1001;
constexpr int lastEffectNumber = 1100;

// Every effect that has a tune, in increasing order of number.
std::span<const EffectTune> standardEffectTunes();

} // namespace zarnix
