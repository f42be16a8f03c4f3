// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memory_figures.h"

#if defined(__linux__)
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#endif

namespace zarnix {

#if defined(__linux__)

namespace {

struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::string name;
};

bool readMapping(const std::string& line, Mapping& mapping) {
    std::istringstream in(line);
    std::string range, permissions, offset, device, inode;
    if (!(in >> range >> permissions >> offset >> device >> inode)) {
        return false;
    }
    std::getline(in >> std::ws, mapping.name);
    const size_t dash = range.find('-');
    if (dash == std::string::npos) {
        return false;
    }
    mapping.start = std::stoull(range.substr(0, dash), nullptr, 16);
    mapping.end = std::stoull(range.substr(dash + 1), nullptr, 16);
    return true;
}

long long softLimit(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return -1;
    }
    return static_cast<long long>(limit.rlim_cur);
}

long long availableSystemMemory() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kilobytes = 0;
    std::string unit;
    while (in >> key >> kilobytes >> unit) {
        if (key == "MemAvailable:") {
            return kilobytes * 1024;
        }
    }
    return 0;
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
    std::ifstream in("/proc/self/maps");
    std::string line;
    std::uintptr_t previousEnd = 0;
    Mapping mapping;
    while (std::getline(in, line)) {
        if (!readMapping(line, mapping) || mapping.name == "[vsyscall]") {
            continue;
        }
        space.mapped += static_cast<long long>(mapping.end - mapping.start);
        if (mapping.name == "[stack]") {
            space.stackTop = mapping.end;
            space.stackRoom = static_cast<long long>(mapping.end - previousEnd);
        }
        space.top = std::max(space.top, mapping.end);
        previousEnd = mapping.end;
    }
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
