// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard buffer: 15 keys wait at most, first in first out.
#include "platform/headless/headless_backend.h"
#include "platform/kit.h"

#include <gtest/gtest.h>

namespace zarnix {
namespace {

TEST(KeyboardBuffer, HoldsFifteenKeysAndDropsTheSixteenth) {
    sim::runHeadless({}, [](Kit& kit) {
        for (int i = 0; i < 15; ++i) {
            EXPECT_TRUE(kit.pushKey(std::string(1, static_cast<char>('a' + i))));
        }
        EXPECT_FALSE(kit.pushKey("z"));
        EXPECT_EQ(kit.state().keyBuffer.size(), 15u);
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(kit.readKey(), std::string(1, static_cast<char>('a' + i)));
        }
        EXPECT_EQ(kit.readKey(), "");
        // Room again once keys have been taken.
        EXPECT_TRUE(kit.pushKey(std::string("\0H", 2)));
        EXPECT_EQ(kit.readKey(), std::string("\0H", 2));
        return 0;
    });
}

TEST(KeyboardBuffer, EmptyKeyIsNoKey) {
    sim::runHeadless({}, [](Kit& kit) {
        EXPECT_FALSE(kit.pushKey(""));
        EXPECT_TRUE(kit.state().keyBuffer.empty());
        return 0;
    });
}

} // namespace
} // namespace zarnix
