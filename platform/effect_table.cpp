#include "platform/effect_table.h"

#include <array>

namespace zarnix {

namespace {

constexpr std::array effectTunes{
    EffectTune{1001, "O4CBCB"},
    EffectTune{1002, "MLO3CEG"},
    EffectTune{1003, "MSO3CDEFGAB"},
    EffectTune{1004, "MSO3BAGFEDC"},
    EffectTune{1005, "MLO3CEG"},
    EffectTune{1006, "MLO3GEC"},
    EffectTune{1007, "MBMSO3CBCBCBCBCBCBCBCB"},
    EffectTune{1008, "MLL8O2CDEFGABO3CDEFGABO4C"},
    EffectTune{1010, "L4O3CT220ET240GT150O4CT250O3GT200O4C"},
    EffectTune{1011, "T166O2L2FL4FL4FL2FL3A-L5GL3GL5FL3FL4EL2F"},
    EffectTune{1012, "T100L24O4CT255L64O3BAGFEDT100L24O3C"},
    EffectTune{1014, "MBO3CDE"},
    EffectTune{1015, "MBMSO3G"},
    EffectTune{1021, "MSO4BAGFEDC"},
    EffectTune{1022, "MBMLO3CEGO4CEG"},
    EffectTune{1023, "MB MS T255 L64 O1A O3A O5A O1AO1A"},
    EffectTune{1027, "MSO4CDE"},
    EffectTune{1028, "MBMLT200O5CO4CO3CO2CO1C"},
    EffectTune{1029, "MSO5C"},
    EffectTune{1032, "O4CEG"},
    EffectTune{1033, "MLO2CO3CO4C"},
    EffectTune{1034, "MBMSO3C"},
    EffectTune{1039, "MSO2GO3GO4G"},
    EffectTune{1041, "MLO3BAGFEDCCDEFGAB"},
    EffectTune{1046, "MBMSO1F"},
    EffectTune{1047, "MLT50O2CO3CO4C"},
    EffectTune{1048, "MLT50O2EO3EO4E"},
    EffectTune{1049, "MLT50O2GO3GO4G"},
    EffectTune{1050, "MLT50O3CO4CO5C"},
    EffectTune{1051, "MBMST200O3CO1CO3DO1CO3EO1CO3FO1CO3GO1CO3AO1C"},
    EffectTune{1052, "MBMST200O3BO1CO4CO1CO4DO1CO4EO1CO4FO1CO4GO1CO4AO1CO4B"},
    EffectTune{1053, "O3CO4CO5CO3EO4EO5EO3GO4GO5G"},
    EffectTune{1054, "T100O4CDEDDEFEEFGFFGAGGABAABO5CO4BBO5CDC"},
    EffectTune{1055, "T100O5CO4BABBAGAAGFGGFEFFEDEEDCDDCO3BO4C"},
    EffectTune{1056, "O2CDEO4CDEO6CDEO4CDEO2CDE"},
    EffectTune{1057, "T120O2CDEO4CDEO6CDEO4CDEO2CDE"},
    EffectTune{1058, "O1CEGO2CEGO3CEGO4CEGO5CEGO6CEGO5CEGO4CEGO3CEGO2CEGO1CEG"},
};

} // namespace

std::span<const EffectTune> standardEffectTunes() {
    return effectTunes;
}

} // namespace zarnix
