// SPDX-License-Identifier: GPL-3.0-or-later
// The names zarnix-sim gives keys, in key scripts and in the event log
// (which the window and the page write too).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarnix {

// The key a script token stands for ("ENTER" -> "\r", "UP" -> "\0" + 72,
// "ALT-D" -> "\0" + 32, "q" -> "q"); names are read in any case. Nothing
// for a token that names no key.
std::optional<std::string> keyFromName(std::string_view token);

// The token of a key as the program took it: its name, the visible
// character itself, or else the key's own characters.
std::string keyToken(std::string_view key);

} // namespace zarnix
