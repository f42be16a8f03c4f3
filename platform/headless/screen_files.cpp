// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/screen_files.h"

#include "platform/pcx.h"
#include "platform/png_writer.h"
#include "platform/screen_image.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zarnix::sim {

namespace {

// Only the path is lowered, so the ending must be given in lower case: "A.PNG" matches ".png".
bool endsWith(std::string_view path, std::string_view ending) {
    if (path.size() < ending.size()) {
        return false;
    }
    const auto tail = path.substr(path.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) {
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> pcxBytes(const KitState& state) {
    Picture picture;
    picture.width = screenWidth;
    picture.height = screenHeight;
    picture.pixels.assign(state.screen.begin(), state.screen.end());
    PcxOptions options;
    for (std::size_t c = 0; c < options.colours.size(); ++c) {
        // The mask keeps the low four bits of a palette entry, so the colour looked up is in
        // 0..15.
        options.colours[c] = pcColourRgb(state.palette[c] & 15);
    }
    return encodePcx(picture, options);
}

// Outside text mode each row is just its '\n', so the number of lines stays the same.
std::vector<std::uint8_t> textBytes(const KitState& state) {
    std::vector<std::uint8_t> out;
    for (int row = 0; row < textRows; ++row) {
        if (state.mode == ScreenMode::Text) {
            std::string line;
            for (int column = 0; column < textColumns; ++column) {
                const auto c =
                    state.textScreen[static_cast<size_t>(row) * textColumns + column].character;
                // Codes below 32 become blanks; a 10 would otherwise break the row in two.
                line += c < 32 ? ' ' : static_cast<char>(c);
            }
            // For a row of blanks the search gives npos, and npos + 1 is 0, so the whole row is
            // erased.
            line.erase(line.find_last_not_of(' ') + 1);
            out.insert(out.end(), line.begin(), line.end());
        }
        out.push_back('\n');
    }
    return out;
}

} // namespace

bool isScreenFileName(std::string_view path) {
    return endsWith(path, ".pcx") || endsWith(path, ".png") || endsWith(path, ".txt");
}

std::vector<std::uint8_t> screenFileBytes(const KitState& state, std::string_view path) {
    if (endsWith(path, ".pcx")) {
        return pcxBytes(state);
    }
    if (endsWith(path, ".png")) {
        return encodePng(scaleImage(renderScreen(screenViewOf(state)), shotWidth, shotHeight));
    }
    return textBytes(state);
}

bool writeScreenFile(const KitState& state, const std::string& path) {
    const auto bytes = screenFileBytes(state, path);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "zarnix-sim: cannot write %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Kept now because fclose can change errno.
    const int error = errno;
    // fclose writes out what is still buffered, so a full disk may show only here. It stands first
    // in the test so that the file is closed after a short write too.
    if (std::fclose(f) != 0 || !whole) {
        std::fprintf(stderr, "zarnix-sim: cannot write %s: %s\n", path.c_str(),
                     std::strerror(whole ? errno : error));
        return false;
    }
    return true;
}

} // namespace zarnix::sim
