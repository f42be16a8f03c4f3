#include "platform/sdl/sdl_keys.h"

namespace zarnix {

namespace {

std::string extended(int scanCode) {
    std::string key(1, '\0');
    key += static_cast<char>(scanCode);
    return key;
}

// PC scan codes of the letters A..Z.
constexpr int letterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

std::optional<std::string> altKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return extended(letterScanCodes[code - SDLK_a]);
    }
    if (code >= SDLK_1 && code <= SDLK_9) {
        return extended(120 + (code - SDLK_1));
    }
    if (code == SDLK_0) {
        return extended(129);
    }
    return std::nullopt;
}

std::optional<std::string> plainKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return std::string("\r");
    case SDLK_ESCAPE:
        return std::string("\x1b");
    case SDLK_BACKSPACE:
        return std::string("\b");
    case SDLK_TAB:
        return std::string("\t");
    case SDLK_UP:
        return extended(72);
    case SDLK_DOWN:
        return extended(80);
    case SDLK_LEFT:
        return extended(75);
    case SDLK_RIGHT:
        return extended(77);
    case SDLK_HOME:
        return extended(71);
    case SDLK_END:
        return extended(79);
    case SDLK_PAGEUP:
        return extended(73);
    case SDLK_PAGEDOWN:
        return extended(81);
    case SDLK_INSERT:
        return extended(82);
    case SDLK_DELETE:
        return extended(83);
    default:
        break;
    }
    if (code >= SDLK_F1 && code <= SDLK_F10) {
        return extended(59 + (code - SDLK_F1));
    }
    return std::nullopt;
}

} // namespace

bool isAltChord(Uint16 modifiers) {
    return (modifiers & KMOD_ALT) != 0 && (modifiers & (KMOD_CTRL | KMOD_MODE)) == 0;
}

std::optional<std::string> pcKeyFromKeyDown(const SDL_Keysym& key) {
    if (isAltChord(key.mod)) {
        if (auto alt = altKey(key.sym)) {
            return alt;
        }
    }
    return plainKey(key.sym);
}

std::vector<std::string> pcKeysFromText(const char* utf8) {
    std::vector<std::string> keys;
    for (const char* p = utf8; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 32 && c < 127) {
            keys.emplace_back(1, static_cast<char>(c));
        }
    }
    return keys;
}

} // namespace zarnix
