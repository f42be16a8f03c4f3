// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memory_figures.h"

#if defined(__linux__)
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace zarnix {

#if defined(__linux__)

namespace {

// On Linux this fills the figures from the allocator's own statistics, the process's resource
// limits and two /proc files; elsewhere all four stay 0. One pass over /proc/self/maps sums the
// mappings and finds the stack, and processMemoryFigures then sets those sums against the limits.
// The pass depends on the kernel listing mappings in ascending address order, because the stack's
// room is measured from the end of the mapping listed before it.
struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::string name;
};

// "start-end permissions offset device inode   name" of /proc/self/maps.
bool readMapping(const char* line, Mapping& mapping) {
    unsigned long long start = 0, end = 0;
    int nameAt = 0;
    // The skipped fields and %n do not count towards the result, so a full match gives 2. An
    // anonymous mapping still passes, with an empty name: the blank before %n also swallows the
    // newline.
    if (std::sscanf(line, "%llx-%llx %*s %*s %*s %*s %n", &start, &end, &nameAt) != 2 ||
        nameAt == 0) {
        return false;
    }
    mapping.start = static_cast<std::uintptr_t>(start);
    mapping.end = static_cast<std::uintptr_t>(end);
    mapping.name.assign(line + nameAt, std::strcspn(line + nameAt, "\n"));
    return true;
}

// Each line of a file, whatever its length, handed to `take`.
template <typename Take> void forEachLine(const char* path, Take take) {
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return;
    }
    // getline allocates this buffer and enlarges it as needed, so one free after the loop is
    // enough. The next line overwrites it, so `take` must copy what it wants to keep.
    char* line = nullptr;
    std::size_t room = 0;
    while (::getline(&line, &room, file) >= 0) {
        take(line);
    }
    std::free(line);
    std::fclose(file);
}

// -1 means either no limit or a failed query; callers then fall back on a measured value.
long long softLimit(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return -1;
    }
    return static_cast<long long>(limit.rlim_cur);
}

long long availableSystemMemory() {
    long long kilobytes = 0;
    forEachLine("/proc/meminfo", [&kilobytes](const char* line) {
        std::sscanf(line, "MemAvailable: %lld kB", &kilobytes);
    });
    return kilobytes * 1024;
}

// The mapped bytes, the stack's room below its top down to the next
// mapping, and the top of the user address space, from /proc/self/maps.
struct AddressSpace {
    long long mapped = 0;
    long long stackRoom = 0;
    std::uintptr_t stackTop = 0;
    std::uintptr_t top = 0;
};

AddressSpace readAddressSpace() {
    AddressSpace space;
    std::uintptr_t previousEnd = 0;
    Mapping mapping;
    forEachLine("/proc/self/maps", [&](const char* line) {
        // The vsyscall page lies far above the user addresses and would spoil both the total and
        // `top`.
        if (!readMapping(line, mapping) || mapping.name == "[vsyscall]") {
            return;
        }
        space.mapped += static_cast<long long>(mapping.end - mapping.start);
        if (mapping.name == "[stack]") {
            space.stackTop = mapping.end;
            // Counts the gap below the stack as well as the part already mapped, so the caller has
            // to subtract what is in use.
            space.stackRoom = static_cast<long long>(mapping.end - previousEnd);
        }
        space.top = std::max(space.top, mapping.end);
        previousEnd = mapping.end;
    });
    return space;
}

} // namespace

MemoryFigures processMemoryFigures() {
    MemoryFigures figures;
    const struct mallinfo2 heap = mallinfo2();
    figures.freeHeap = static_cast<long long>(heap.fordblks);

    const AddressSpace space = readAddressSpace();
    const long long addressLimit = softLimit(RLIMIT_AS);
    const long long addressRoom =
        addressLimit >= 0 ? addressLimit : static_cast<long long>(space.top);
    figures.freeAddressSpace = std::max(0LL, addressRoom - space.mapped);
    figures.largestFreeBlock = std::min(availableSystemMemory(), figures.freeAddressSpace);

    // The address of a local stands in for the stack pointer. With an 8192 KiB limit, a larger gap
    // and 100 KiB in use, 8092 KiB are left.
    const int here = 0;
    const auto sp = reinterpret_cast<std::uintptr_t>(&here);
    if (space.stackTop > sp) {
        const long long used = static_cast<long long>(space.stackTop - sp);
        const long long stackLimit = softLimit(RLIMIT_STACK);
        const long long room =
            stackLimit >= 0 ? std::min(stackLimit, space.stackRoom) : space.stackRoom;
        figures.freeStack = std::max(0LL, room - used);
    }
    return figures;
}

#else

MemoryFigures processMemoryFigures() {
    return {};
}

#endif

} // namespace zarnix
