// SPDX-License-Identifier: GPL-3.0-or-later
#include <set>

#include "pede_fixture.h"

namespace zarnix::testing {
namespace {

// Each kind of problem reads on one line: the ink left of the grid in its
// row stands in eight rows of pixels, in one colour, clear of the frame.
TEST(PedeMenuPicture, EachRowLabelIsOneLineInOneColour) {
    const Picture& menu = builtPictures()[picture::pedeMenu];
    for (int t = 1; t <= 7; ++t) {
        SCOPED_TRACE(t);
        int top = 999;
        int bottom = -1;
        std::set<int> colours;
        for (int y = 16 * t + 36; y <= 16 * t + 50; ++y) {
            for (int x = 10; x <= 78; ++x) {
                if (menu.at(x, y) != 0) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    colours.insert(menu.at(x, y));
                }
            }
        }
        ASSERT_GE(bottom, top);
        EXPECT_LE(bottom - top, 7);
        EXPECT_EQ(colours.size(), 1u);
    }
}

} // namespace
} // namespace zarnix::testing
