// SPDX-License-Identifier: GPL-3.0-or-later
// What the backends and the sound engine do to a kit besides its
// operations: hand the screen over when it changed, and note that a wait
// happened (for the poll pacing of readKey).
#pragma once

#include "platform/kit.h"

namespace zarnix {

struct KitInternals {
    static void presentIfDue(Kit& kit) { kit.presentIfDue(); }
    static void waited(Kit& kit) { kit.waited(); }
    // After writing into kit.state() directly, as some tests do.
    static void drawChanged(Kit& kit) { kit.drawChanged(); }
    // A key waits in the kit's buffer, for the waits that a key ends.
    static bool keyWaits(const Kit& kit) { return !kit.state().keyBuffer.empty(); }
};

} // namespace zarnix
