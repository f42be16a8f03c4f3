// Shared pieces of the library tests: a quiet backend whose executable path
// a test chooses, temporary files, and small byte builders.
#pragma once

#include "platform/kit.h"
#include "platform/library.h"
#include "platform/virtual_backend.h"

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

// A folder of its own under the system's temporary folder, removed at the end.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        auto base = std::filesystem::temp_directory_path();
        for (int i = 0;; ++i) {
            path_ = base / ("zarnix-library-" + std::to_string(std::random_device{}()) + "-" +
                            std::to_string(i));
            if (std::filesystem::create_directory(path_)) {
                break;
            }
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    std::string write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(file(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return file(name).string();
    }

  private:
    std::filesystem::path path_;
};

inline Bytes readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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
