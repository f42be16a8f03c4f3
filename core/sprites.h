// SPDX-License-Identifier: GPL-3.0-or-later
// The small game images built once at start-up, in getImage form.
#pragma once

#include <array>

#include "platform/kit.h"

namespace zarnix {

struct Sprites {
    ImageStore climberSprite, climberPoseA, climberPoseB, climberPoseC, climberPoseD;
    ImageStore ballSprite, burstSmall, burstMedium, burstLarge;
    std::array<ImageStore, 4> pede; // the four Pede images, by the indices below
};

// Indices into Sprites::pede.
enum PedeImage { pedeSegmentImage = 0, pedeTrueImage = 1, pedeFalseImage = 2, pedeBonusImage = 3 };

} // namespace zarnix
