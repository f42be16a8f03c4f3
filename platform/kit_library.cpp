// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's side of the resource library: opening the library appended to
// the running executable and loading its pictures and fonts.
#include "platform/backend.h"
#include "platform/gft.h"
#include "platform/kit.h"
#include "platform/library.h"
#include "platform/pcx.h"

#include <memory>

namespace zarnix {

namespace {

// The one kind openLibrary accepts. Another value is refused before the library already open is
// touched.
constexpr int libraryOfExecutable = 2;
constexpr int bufferCount = 256; // buffer numbers 0..255, as createBuffer takes them
constexpr int firstFont = 1, lastFont = 3;

bool validFont(int font) {
    return font >= firstFont && font <= lastFont;
}

// The bytes of the entry `name`, or a negative status.
int findEntryData(const ResourceLibrary* library, std::string_view name,
                  std::span<const std::uint8_t>& data) {
    // library_ is null before the first successful openLibrary, after a failed one and after
    // closeLibrary.
    if (!library) {
        return kitErrorNoLibrary;
    }
    int index = findLibraryEntry(*library, name);
    if (index < 0) {
        return index;
    }
    // The directory is read without checking where its entries point, so a damaged offset or size
    // is first caught here and becomes a status the loaders can return.
    if (!entryInBounds(*library, static_cast<std::size_t>(index))) {
        return kitErrorBadData;
    }
    // The span looks into the library's own bytes and holds only while that library stays open, so
    // the loaders decode from it at once.
    data = entryData(*library, static_cast<std::size_t>(index));
    return kitOk;
}

} // namespace

int Kit::openLibrary(int kind, std::string_view /*fileName*/) {
    if (kind != libraryOfExecutable) {
        return kitErrorBadArgument;
    }
    // The old library is closed before the new one is tried, so a failed open leaves no library
    // open rather than the previous one.
    library_.reset();
    auto library = std::make_unique<ResourceLibrary>();
    std::string problem;
    int status = openResourceLibraryFile(backend_.executablePath(), *library, &problem);
    if (status < 0) {
        if (!problem.empty()) {
            backend_.showFileProblem(problem);
        }
        return status;
    }
    library_ = std::move(library);
    return kitOk;
}

int Kit::closeLibrary() {
    library_.reset();
    return kitOk;
}

int Kit::loadPicture(std::string_view entryName, int buffer) {
    if (buffer < 0 || buffer >= bufferCount) {
        return kitErrorBadBuffer;
    }
    std::span<const std::uint8_t> data;
    int status = findEntryData(library_.get(), entryName, data);
    if (status < 0) {
        return status;
    }
    auto picture = std::make_unique<Picture>();
    // Decoding goes into a new object, so a bad picture leaves the buffer's earlier content in
    // place.
    status = decodePcx(data, *picture);
    if (status < 0) {
        return status;
    }
    auto& buffers = state_.buffers;
    // Grows just far enough for the number asked for: with 2 buffers present, loading into buffer
    // 5 makes 6.
    if (buffers.size() <= static_cast<std::size_t>(buffer)) {
        buffers.resize(static_cast<std::size_t>(buffer) + 1);
    }
    buffers[static_cast<std::size_t>(buffer)] = std::move(picture);
    return kitOk;
}

int Kit::loadFont(std::string_view entryName, int font) {
    if (!validFont(font)) {
        return kitErrorBadFont;
    }
    std::span<const std::uint8_t> data;
    int status = findEntryData(library_.get(), entryName, data);
    if (status < 0) {
        return status;
    }
    auto loaded = std::make_unique<Font>();
    status = decodeGft(data, *loaded);
    if (status < 0) {
        return status;
    }
    // The font number is the index itself. If this font is the current one, the next drawText
    // already uses the replacement.
    state_.fonts[static_cast<std::size_t>(font)] = std::move(loaded);
    return kitOk;
}

int Kit::freeFont(int font) {
    if (!validFont(font) || !state_.fonts[static_cast<std::size_t>(font)]) {
        return kitErrorBadFont;
    }
    state_.fonts[static_cast<std::size_t>(font)].reset();
    // With 0 as the current font, drawText returns kitErrorBadFont until useFont chooses a loaded
    // one, instead of reaching for the freed font.
    if (state_.currentFont == font) {
        state_.currentFont = 0;
    }
    return kitOk;
}

} // namespace zarnix
