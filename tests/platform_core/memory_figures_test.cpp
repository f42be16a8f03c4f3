// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "platform/memory_figures.h"
#include "tests/support/sanitizer.h"

namespace zarnix {
namespace {

#if defined(__linux__)

TEST(MemoryFigures, AreFiguresOfThisProcess) {
    const MemoryFigures before = processMemoryFigures();
    if (testing::underAddressSanitizer) {
        EXPECT_EQ(before.freeHeap, 0) << "the sanitizer's allocator keeps no glibc heap";
    } else {
        EXPECT_GT(before.freeHeap, 0);
    }
    EXPECT_GT(before.largestFreeBlock, 0);
    EXPECT_GT(before.freeStack, 0);
    EXPECT_GT(before.freeAddressSpace, before.largestFreeBlock / 2);

    // 256 MiB, or 268'435'456 bytes.
    constexpr long long block = 256LL << 20;
    const std::unique_ptr<char[]> taken(new char[static_cast<size_t>(block)]);
    // Storing the pointer in a volatile makes it observable; otherwise the compiler may drop an
    // allocation whose contents are never used, and the second reading would show no fall.
    char* volatile escaped = taken.get(); // the block must really be taken
    (void)escaped;
    const MemoryFigures after = processMemoryFigures();
    // The block is still held here, as its owner lives to the end of the test. The fall may exceed
    // the block, since an allocator can add bookkeeping and round up to pages.
    EXPECT_LE(after.freeAddressSpace, before.freeAddressSpace - block);
}

#endif

} // namespace
} // namespace zarnix
