// SPDX-License-Identifier: GPL-3.0-or-later
// A small machine with the stand-in pictures in their buffers, for the
// robots, the pause and the greetings one call at a time.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "platform/pictures.h"
#include "tests/support/helper_test.h"

namespace zarnix::extras_testing {

// Fills the kit's picture buffers with generated striped pictures and sets the player's name, then
// offers tests a clock, a way to queue keys and counts over what the machine has recorded. A test
// queues its keys, calls one routine and asks afterwards what was drawn. The recorded lists keep
// growing, so a test that wants one call's share clears them first.
class ExtrasTest : public test_support::HelperTest {
  protected:
    ExtrasTest() {
        KitState& state = kit.state();
        // The buffers are indexed by picture number, so the list is sized before the loop fills
        // it.
        state.buffers.resize(picture::last + 2);
        for (const PictureSize& size : pictureSizes) {
            if (size.number != picture::mainMenu) {
                state.buffers[static_cast<size_t>(size.number)] = std::make_unique<Picture>(
                    test_support::stripedPicture(size.number, size.width, size.height));
            }
        }
        program.config.soundOn = false;
        program.records.playerName = "ANN";
        kit.useFont(1); // as start-up leaves it
    }

    // Ten milliseconds make one unit: 1,250,000 microseconds read as 125.
    double nowHundredths() { return static_cast<double>(machine.nowMicros()) / 10000; }

    // `key` typed `after` hundredths from now.
    void typeIn(double after, const std::string& key) {
        // The machine wants an absolute time. Queue the key before the call that should receive
        // it.
        machine.keyAt(nowHundredths() + after, key);
    }

    int picturesOf(int buffer) const {
        return static_cast<int>(std::count_if(
            machine.pictures.begin(),
            machine.pictures.end(),
            [buffer](const test_support::PlacedPicture& p) { return p.buffer == buffer; }));
    }

    bool drewText(const std::string& text) const {
        return std::any_of(machine.texts.begin(),
                           machine.texts.end(),
                           [&](const test_support::DrawnText& d) { return d.text == text; });
    }

    int countDrawn(const std::string& text) const {
        return static_cast<int>(std::count_if(
            machine.texts.begin(), machine.texts.end(), [&](const test_support::DrawnText& d) {
                return d.text == text;
            }));
    }
};

} // namespace zarnix::extras_testing
