// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/colours.h"

#include <array>

#include "core/call_sites.h"
#include "core/helpers.h"
#include "core/program.h"

namespace zarnix {

namespace {

// The three foreground colours of each CGA palette; a background equal to
// one of them would hide that colour.
constexpr std::array<std::array<int, 3>, 4> cgaPaletteColours{{
    {2, 4, 6},
    {10, 12, 14},
    {3, 5, 7},
    {11, 13, 15},
}};

} // namespace

bool cgaBackgroundForbidden(int background, int palette) {
    // A palette outside 0 to 3 forbids nothing, and leaving here keeps the table index below in
    // range.
    if (palette < 0 || palette > 3) {
        return false;
    }
    for (int colour : cgaPaletteColours[static_cast<size_t>(palette)]) {
        if (colour == background) {
            return true;
        }
    }
    return false;
}

void applyColours(Program& p) {
    ColourState& colours = p.colours;
    // The EGA path sets the four palette entries and returns, so the CGA choice is neither used
    // nor changed.
    if (p.config.adapterKind == AdapterKind::ega) {
        for (int i = 0; i < 4; ++i) {
            checkKit(p, p.kit.setPaletteEntry(i, colours.egaColours[static_cast<size_t>(i)]),
                     site::setPaletteEntry);
        }
        return;
    }
    // One step up is enough, since no palette holds two neighbouring numbers: with palette 0,
    // background 4 becomes 5. With palette 3, background 15 wraps to 0, which no palette contains.
    // The pushed colour stays in the state.
    if (cgaBackgroundForbidden(colours.cgaBackground, colours.cgaPalette)) {
        if (++colours.cgaBackground > 15) {
            colours.cgaBackground = 0;
        }
    }
    checkKit(p, p.kit.setCgaPalette(colours.cgaBackground, colours.cgaPalette),
             site::setCgaPalette);
}

} // namespace zarnix
