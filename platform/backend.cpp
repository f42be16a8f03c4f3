// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/backend.h"

#include "platform/kit_internals.h"

#include <algorithm>

namespace zarnix {

namespace {

// Waits for a key or a deadline, whichever comes first, by sleeping in short slices and looking at
// the key buffer between them.
constexpr std::int64_t keyLookMicros = 10'000;

} // namespace

void Backend::sleepUntilKey(Kit& kit, std::int64_t micros) {
    // Input already pending must reach the buffer before the first look, or the wait would sleep
    // needlessly.
    pumpEvents(kit);
    while (!KitInternals::keyWaits(kit) && nowMicros() < micros) {
        sleepUntil(kit, std::min(micros, nowMicros() + keyLookMicros));
    }
}

} // namespace zarnix
