// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the score-file reader: it must never crash, and
// whatever it accepts must be written back to bytes that read the same,
// with four different EGA colours.
#include "records/score_image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto content = zarnix::parseScoreFile({data, size});
    if (!content) {
        return 0;
    }
    const auto bytes = zarnix::scoreFileBytes(*content);
    const auto again = zarnix::parseScoreFile(bytes);
    if (bytes.size() != zarnix::scoreFileSize || !again ||
        again->rosterNames != content->rosterNames || again->scoreTables != content->scoreTables ||
        again->colours.egaColours != content->colours.egaColours ||
        again->colours.cgaBackground != content->colours.cgaBackground ||
        again->colours.cgaPalette != content->colours.cgaPalette) {
        std::abort();
    }
    for (std::size_t list = 0; list < 4; ++list) {
        if (zarnix::egaColourTakenByOthers(content->colours.egaColours, list)) {
            std::abort();
        }
    }
    return 0;
}
