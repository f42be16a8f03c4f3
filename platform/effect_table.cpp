// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/effect_table.h"

#include <array>

namespace zarnix {

namespace {

// Pairs effect numbers with the tunes that sound for them and hands the whole list out as a
// read-only view. The strings use the notation of BASIC's PLAY: O sets the octave, L the note
// length, T the tempo, MS and ML staccato and legato, MB background play. Entries must stay in
// increasing order of number, as the header promises. The numbers have gaps, so a position is not
// a number: fanfare, 1010, is the ninth entry, and a lookup has to compare the effect field. Two
// effects may share a tune, as chime and chordUp do.
constexpr std::array effectTunes{
    EffectTune{Effect::bonusTrill, "O4CBCB"},
    EffectTune{Effect::chime, "MLO3CEG"},
    EffectTune{Effect::scaleUp, "MSO3CDEFGAB"},
    EffectTune{Effect::scaleDown, "MSO3BAGFEDC"},
    EffectTune{Effect::chordUp, "MLO3CEG"},
    EffectTune{Effect::chordDown, "MLO3GEC"},
    EffectTune{Effect::popUp, "MBMSO3CBCBCBCBCBCBCBCB"},
    EffectTune{Effect::backToGame, "MLL8O2CDEFGABO3CDEFGABO4C"},
    EffectTune{Effect::fanfare, "L4O3CT220ET240GT150O4CT250O3GT200O4C"},
    EffectTune{Effect::dirge, "T166O2L2FL4FL4FL2FL3A-L5GL3GL5FL3FL4EL2F"},
    EffectTune{Effect::confirm, "T100L24O4CT255L64O3BAGFEDT100L24O3C"},
    EffectTune{Effect::stepsUp, "MBO3CDE"},
    EffectTune{Effect::singleG, "MBMSO3G"},
    EffectTune{Effect::highScaleDown, "MSO4BAGFEDC"},
    EffectTune{Effect::arpeggioUp, "MBMLO3CEGO4CEG"},
    EffectTune{Effect::buzz, "MB MS T255 L64 O1A O3A O5A O1AO1A"},
    EffectTune{Effect::highStepsUp, "MSO4CDE"},
    EffectTune{Effect::octavesDown, "MBMLT200O5CO4CO3CO2CO1C"},
    EffectTune{Effect::tick, "MSO5C"},
    EffectTune{Effect::triad, "O4CEG"},
    EffectTune{Effect::octavesUp, "MLO2CO3CO4C"},
    EffectTune{Effect::blip, "MBMSO3C"},
    EffectTune{Effect::octavesUpOnG, "MSO2GO3GO4G"},
    EffectTune{Effect::scaleDownAndUp, "MLO3BAGFEDCCDEFGAB"},
    EffectTune{Effect::thud, "MBMSO1F"},
    EffectTune{Effect::slowOctavesOnC, "MLT50O2CO3CO4C"},
    EffectTune{Effect::slowOctavesOnE, "MLT50O2EO3EO4E"},
    EffectTune{Effect::slowOctavesOnG, "MLT50O2GO3GO4G"},
    EffectTune{Effect::slowOctavesOnHighC, "MLT50O3CO4CO5C"},
    EffectTune{Effect::busyScaleLow, "MBMST200O3CO1CO3DO1CO3EO1CO3FO1CO3GO1CO3AO1C"},
    EffectTune{Effect::busyScaleHigh, "MBMST200O3BO1CO4CO1CO4DO1CO4EO1CO4FO1CO4GO1CO4AO1CO4B"},
    EffectTune{Effect::triadOctaves, "O3CO4CO5CO3EO4EO5EO3GO4GO5G"},
    EffectTune{Effect::windingUp, "T100O4CDEDDEFEEFGFFGAGGABAABO5CO4BBO5CDC"},
    EffectTune{Effect::windingDown, "T100O5CO4BABBAGAAGFGGFEFFEDEEDCDDCO3BO4C"},
    EffectTune{Effect::sweep, "O2CDEO4CDEO6CDEO4CDEO2CDE"},
    EffectTune{Effect::slowSweep, "T120O2CDEO4CDEO6CDEO4CDEO2CDE"},
    EffectTune{Effect::longArpeggio, "O1CEGO2CEGO3CEGO4CEGO5CEGO6CEGO5CEGO4CEGO3CEGO2CEGO1CEG"},
};

} // namespace

std::span<const EffectTune> standardEffectTunes() {
    // The array and its string literals last as long as the program, so callers may keep the span.
    return effectTunes;
}

} // namespace zarnix
