// SPDX-License-Identifier: GPL-3.0-or-later
// The numbered sound effects the program plays through playEffect: short
// music-macro strings for clicks, jingles and fanfares. Numbers not listed
// have no tune of their own.
#pragma once

#include <span>
#include <string_view>

namespace zarnix {

// Every entry of the table, named by how it sounds or what it marks.
enum class Effect : int {
    bonusTrill = 1001,     // "O4CBCB"
    chime = 1002,          // "MLO3CEG"
    scaleUp = 1003,        // "MSO3CDEFGAB"
    scaleDown = 1004,      // "MSO3BAGFEDC"
    chordUp = 1005,        // "MLO3CEG"
    chordDown = 1006,      // "MLO3GEC"
    popUp = 1007,          // clicks opening a pop-up screen
    backToGame = 1008,     // the run back into a game after a pop-up
    fanfare = 1010,        // "L4O3CT220ET240G..."
    dirge = 1011,          // the slow march of a game over
    confirm = 1012,        // a chosen answer or a finished certificate
    stepsUp = 1014,        // "MBO3CDE"
    singleG = 1015,        // "MBMSO3G"
    highScaleDown = 1021,  // "MSO4BAGFEDC"
    arpeggioUp = 1022,     // "MBMLO3CEGO4CEG"
    buzz = 1023,           // the ordering page's buzz
    highStepsUp = 1027,    // "MSO4CDE"
    octavesDown = 1028,    // "MBMLT200O5CO4CO3CO2CO1C"
    tick = 1029,           // "MSO5C"
    triad = 1032,          // "O4CEG"
    octavesUp = 1033,      // "MLO2CO3CO4C"
    blip = 1034,           // "MBMSO3C"
    octavesUpOnG = 1039,   // "MSO2GO3GO4G"
    scaleDownAndUp = 1041, // "MLO3BAGFEDCCDEFGAB"
    thud = 1046,           // a low note, also a refused key
    slowOctavesOnC = 1047, // the first of four slow octave runs
    slowOctavesOnE = 1048, //
    slowOctavesOnG = 1049, //
    slowOctavesOnHighC = 1050,
    busyScaleLow = 1051,  // two background runs that play while work goes on
    busyScaleHigh = 1052, //
    triadOctaves = 1053,  // "O3CO4CO5CO3EO4EO5EO3GO4GO5G"
    windingUp = 1054,     // a winding run up
    windingDown = 1055,   // and down
    sweep = 1056,         // "O2CDEO4CDEO6CDEO4CDEO2CDE"
    slowSweep = 1057,     // the same at tempo 120
    longArpeggio = 1058,  // C major from the bottom octave to the top and back
};

constexpr int effectNumber(Effect e) {
    return static_cast<int>(e);
}

// The n-th effect after e (the climber's four octave runs follow the thud).
constexpr Effect effectAfter(Effect e, int n) {
    return static_cast<Effect>(effectNumber(e) + n);
}

struct EffectTune {
    Effect effect;
    std::string_view string; // music-macro string
};

constexpr int firstEffectNumber = 1001;
constexpr int lastEffectNumber = 1100;

// Every effect that has a tune, in increasing order of number.
std::span<const EffectTune> standardEffectTunes();

} // namespace zarnix
