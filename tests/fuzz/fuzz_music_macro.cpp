// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary music-macro strings to the music reader, twice in a row so
// that the state one string leaves is read by the next: no crash, no note
// of a negative length or an endless frequency.
#include "platform/sound.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view music(reinterpret_cast<const char*>(data), size);
    zarnix::MusicState state;
    for (int pass = 0; pass < 2; ++pass) {
        for (const zarnix::MusicNote& note : zarnix::parseMusic(music, state)) {
            if (!std::isfinite(note.frequency) || note.frequency < 0 || note.soundMicros < 0 ||
                note.silentMicros < 0) {
                std::abort();
            }
        }
    }
    zarnix::musicHasNotes(music);
    return 0;
}
