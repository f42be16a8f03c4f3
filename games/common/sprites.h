// The small game images built once at start-up, in getImage form.
#pragma once

#include "platform/kit.h"

namespace zarnix {

struct Sprites {
    ImageStore climberSprite, climberPoseA, climberPoseB, climberPoseC, climberPoseD;
    ImageStore ballSprite, burstSmall, burstMedium, burstLarge;
    std::array<ImageStore, 4> pede; // the four Pede images
};

struct Program;
void buildSprites(Program& p);

} // namespace zarnix
