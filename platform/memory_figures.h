// SPDX-License-Identifier: GPL-3.0-or-later
// What the operating system can tell about this process's free memory, for
// the memory figures of the boss screen. A figure the system cannot tell is 0.
#pragma once

namespace zarnix {

struct MemoryFigures {
    long long freeHeap = 0;         // free bytes inside the heap the allocator holds
    long long largestFreeBlock = 0; // bytes the system could still give the process
    long long freeStack = 0;        // room left for the stack to grow
    long long freeAddressSpace = 0; // unmapped bytes of the process's address space
};

MemoryFigures processMemoryFigures();

} // namespace zarnix
