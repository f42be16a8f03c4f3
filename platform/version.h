// SPDX-License-Identifier: GPL-3.0-or-later
// The house's version: what every program shows, and the mark the score file
// and ZARNIX.DAT carry in their heads. CMakeLists.txt reads its number from
// here for project(VERSION), so this is the one place to change it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zarnix {

inline constexpr std::string_view houseVersion = "3.6";

// Texts made of constant parts at compile time, for the tables that show the
// version: joinedText<before, houseVersion, after>.
template <const std::string_view&... parts> struct JoinedText {
    static constexpr auto characters = [] {
        std::array<char, (parts.size() + ... + 0)> joined{};
        std::size_t at = 0;
        for (std::string_view part : {parts...}) {
            for (char c : part) {
                joined[at++] = c;
            }
        }
        return joined;
    }();
    static constexpr std::string_view text{characters.data(), characters.size()};
};

template <const std::string_view&... parts>
inline constexpr std::string_view joinedText = JoinedText<parts...>::text;

} // namespace zarnix
