// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the key-script reader of zarnix-sim: a script is
// read or refused with a ScriptError naming a line of it, nothing else.
#include "platform/key_names.h"
#include "platform/headless/key_script.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& line : zarnix::sim::parseKeyScript(script)) {
            for (const std::string& key : line.keys) {
                zarnix::keyToken(key);
            }
        }
    } catch (const zarnix::sim::ScriptError& e) {
        const long lines = std::count(script.begin(), script.end(), '\n') + 1;
        if (e.lineNumber < 1 || e.lineNumber > lines) {
            std::abort();
        }
    }
    return 0;
}
