// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game program, for the entry points (the window, zarnix-sim and
// the web page).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zarnix {

class Kit;

// Start-up, title, main menu until the player quits. Returns the exit
// status (0 after shutdown, 1 after the kit error report).
int runZarnix(Kit& kit, const std::string& commandLine);

// Why `bytes`, brought in from elsewhere to replace the game's file
// `fileName` (ZARNIX.SCO, ZARNIX.CSV or ZARNIX.DAT), cannot be that file;
// "" when they can.
std::string whyNotUsableAs(std::string_view fileName, std::span<const std::uint8_t> bytes);

} // namespace zarnix
