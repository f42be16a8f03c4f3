// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the library tests: a quiet backend whose executable path
// a test chooses, temporary files, and small byte builders.
#pragma once

#include "platform/kit.h"
#include "platform/library.h"
#include "platform/virtual_backend.h"
#include "tests/support/temporary_folder.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace zarnix::testing_library {

using Bytes = std::vector<std::uint8_t>;

// A quiet machine whose program file is `path`.
class ExecutableBackend : public VirtualBackend {
  public:
    explicit ExecutableBackend(std::string path) { executable = std::move(path); }
};

using test_support::TemporaryFolder;

using test_support::readBytes;

inline void put16(Bytes& b, std::size_t at, std::uint32_t v) {
    if (b.size() < at + 2) {
        b.resize(at + 2);
    }
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}
inline void put64(Bytes& b, std::size_t at, std::uint64_t v) {
    put32(b, at, static_cast<std::uint32_t>(v));
    put32(b, at + 4, static_cast<std::uint32_t>(v >> 32));
}
inline std::uint32_t get32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// An MZ executable image of `length` bytes whose header gives that length.
inline Bytes mzImage(std::size_t length) {
    Bytes image(length, 0x90);
    image[0] = 'M';
    image[1] = 'Z';
    std::size_t lastPage = length % 512;
    std::size_t pages = (length + 511) / 512;
    put16(image, 2, static_cast<std::uint32_t>(lastPage));
    put16(image, 4, static_cast<std::uint32_t>(pages));
    return image;
}

inline Bytes joined(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace zarnix::testing_library
