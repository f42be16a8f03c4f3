// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_names.h"

#include <array>
#include <cctype>

namespace zarnix {

namespace {

// The names stand in capitals because keyFromName capitalises a token before it compares the two.
// Both views point at string literals, so nothing here owns memory.
struct NamedKey {
    std::string_view name;
    // An extended key begins with a zero character. The sv literals carry their length with them;
    // built from a plain C string, the view would stop at that zero and be empty.
    std::string_view key;
};

using namespace std::string_view_literals;

// Plain keys first, then the extended ones (character 0 and the scan code).
constexpr std::array namedKeys{
    NamedKey{"SPACE", " "sv},     NamedKey{"ENTER", "\r"sv},    NamedKey{"ESC", "\x1b"sv},
    NamedKey{"BKSP", "\b"sv},     NamedKey{"TAB", "\t"sv},      NamedKey{"UP", "\0\x48"sv},
    NamedKey{"DOWN", "\0\x50"sv}, NamedKey{"LEFT", "\0\x4b"sv}, NamedKey{"RIGHT", "\0\x4d"sv},
    NamedKey{"HOME", "\0\x47"sv}, NamedKey{"END", "\0\x4f"sv},  NamedKey{"PGUP", "\0\x49"sv},
    NamedKey{"PGDN", "\0\x51"sv}, NamedKey{"INS", "\0\x52"sv},  NamedKey{"DEL", "\0\x53"sv},
    NamedKey{"F1", "\0\x3b"sv},   NamedKey{"F2", "\0\x3c"sv},   NamedKey{"F3", "\0\x3d"sv},
    NamedKey{"F4", "\0\x3e"sv},   NamedKey{"F5", "\0\x3f"sv},   NamedKey{"F6", "\0\x40"sv},
    NamedKey{"F7", "\0\x41"sv},   NamedKey{"F8", "\0\x42"sv},   NamedKey{"F9", "\0\x43"sv},
    NamedKey{"F10", "\0\x44"sv},
};

// PC scan codes of the letters A..Z.
constexpr std::array<int, 26> letterScanCodes{30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Codes up to 129 go in as one byte, which may read back negative where char is signed, so
// keyToken widens it through unsigned char.
std::string extendedKey(int scanCode) {
    std::string key(1, '\0');
    key += static_cast<char>(scanCode);
    return key;
}

// Alt+1..Alt+9 are 120..128, Alt+0 is 129.
int altDigitScanCode(char digit) {
    return digit == '0' ? 129 : 119 + (digit - '0');
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // toupper is undefined for negative values other than EOF, hence the cast of bytes above
        // 127.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

std::optional<std::string> keyFromName(std::string_view token) {
    // A single character is answered before the token is capitalised, so "q" and "Q" stay
    // different keys. Space is 32 and fails the test; a script has to write SPACE.
    if (token.size() == 1) {
        const auto c = static_cast<unsigned char>(token[0]);
        if (c > 32 && c < 127) {
            return std::string(token);
        }
        return std::nullopt;
    }
    const std::string name = upper(token);
    for (const auto& named : namedKeys) {
        if (named.name == name) {
            return std::string(named.key);
        }
    }
    // The token is already in capitals, so "alt-d" works too: 'D' - 'A' is 3, and
    // letterScanCodes[3] is 32.
    if (name.size() == 5 && name.starts_with("ALT-")) {
        const char c = name[4];
        if (c >= 'A' && c <= 'Z') {
            return extendedKey(letterScanCodes[static_cast<std::size_t>(c - 'A')]);
        }
        if (c >= '0' && c <= '9') {
            return extendedKey(altDigitScanCode(c));
        }
    }
    return std::nullopt;
}

std::string keyToken(std::string_view key) {
    for (const auto& named : namedKeys) {
        if (named.key == key) {
            return std::string(named.name);
        }
    }
    if (key.size() == 2 && key[0] == '\0') {
        // Without the unsigned step Alt+0 (129) could turn negative and miss the range below.
        const int scan = static_cast<unsigned char>(key[1]);
        for (std::size_t i = 0; i < letterScanCodes.size(); ++i) {
            if (letterScanCodes[i] == scan) {
                return std::string("ALT-") + static_cast<char>('A' + i);
            }
        }
        if (scan >= 120 && scan <= 129) {
            // 120 gives '1' and 128 gives '9'; 129 would run on past '9', so it is turned into '0'
            // by itself.
            return std::string("ALT-") + static_cast<char>(scan == 129 ? '0' : '1' + (scan - 120));
        }
    }
    return std::string(key);
}

} // namespace zarnix
