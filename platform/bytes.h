// SPDX-License-Identifier: GPL-3.0-or-later
// Little-endian reading and writing of byte buffers that came from outside:
// every read is checked against the buffer's end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zarnix::bytes {

inline bool has(std::span<const std::uint8_t> data, std::size_t offset, std::size_t count) {
    return offset <= data.size() && count <= data.size() - offset;
}

inline std::optional<std::uint16_t> u16(std::span<const std::uint8_t> data, std::size_t offset) {
    if (!has(data, offset, 2)) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(data[offset] | data[offset + 1] << 8);
}

inline std::optional<std::uint32_t> u32(std::span<const std::uint8_t> data, std::size_t offset) {
    if (!has(data, offset, 4)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(data[offset]) |
           static_cast<std::uint32_t>(data[offset + 1]) << 8 |
           static_cast<std::uint32_t>(data[offset + 2]) << 16 |
           static_cast<std::uint32_t>(data[offset + 3]) << 24;
}

inline std::optional<std::uint64_t> u64(std::span<const std::uint8_t> data, std::size_t offset) {
    auto low = u32(data, offset);
    auto high = u32(data, offset + 4);
    if (!low || !high) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(*high) << 32 | *low;
}

inline void put16(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value) {
    out[offset] = static_cast<std::uint8_t>(value);
    out[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void put32(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value) {
    put16(out, offset, value & 0xFFFF);
    put16(out, offset + 2, value >> 16);
}

// Copies `text` into out[offset..offset+field), cut at the field's size;
// the rest of the field keeps what it holds (zeros in a fresh buffer).
inline void putText(std::vector<std::uint8_t>& out, std::size_t offset, std::size_t field,
                    std::string_view text) {
    for (std::size_t i = 0; i < field && i < text.size(); ++i) {
        out[offset + i] = static_cast<std::uint8_t>(text[i]);
    }
}

} // namespace zarnix::bytes
