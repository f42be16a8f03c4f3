// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the resource library reader, the PCX decoder and
// the GFT loader: none may crash or read outside the input, and whatever
// decodes must survive a round trip through the encoders.
#include "platform/gft.h"
#include "platform/library.h"
#include "platform/pcx.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::span<const std::uint8_t>;

// Aborting makes the fuzzer keep the input as a failure. Unlike assert, this check also works in
// builds that define NDEBUG.
void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void pcxRoundTrip(Bytes data) {
    zarnix::Picture picture;
    // Refusing the bytes is a valid outcome; only a picture that was accepted has to keep the
    // promises below.
    if (zarnix::decodePcx(data, picture) != zarnix::kitOk) {
        return;
    }
    // The cast comes before the multiplication, so the product is formed in size_t and not in a
    // narrower int.
    require(picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height);
    zarnix::Picture again;
    require(zarnix::decodePcx(zarnix::encodePcx(picture), again) == zarnix::kitOk);
    require(again.width == picture.width && again.height == picture.height &&
            again.pixels == picture.pixels);
}

void gftRoundTrip(Bytes data) {
    zarnix::Font font;
    if (zarnix::decodeGft(data, font) != zarnix::kitOk) {
        return;
    }
    // The table has one start column per character and one more for the end of the last:
    // characters 33 to 90 need 90 - 33 + 2 = 59 entries.
    require(font.columnStart.size() ==
            static_cast<std::size_t>(font.lastChar - font.firstChar) + 2);
    require(font.bitmap.size() == static_cast<std::size_t>(font.height) * font.bytesPerRow);
    zarnix::Font again;
    // Name and metrics are arguments of the encoder and not fields taken from the font, so fixed
    // ones serve for the round trip.
    require(zarnix::decodeGft(zarnix::encodeGft(font, "F", {}), again) == zarnix::kitOk);
    require(again.columnStart == font.columnStart && again.bitmap == font.bitmap);
}

void readLibrary(const zarnix::ResourceLibrary& library) {
    for (const char* name : {"FONT1.GFT", "x012.pcx", "X0*.PCX", "*.*"}) {
        int index = zarnix::findLibraryEntry(library, name);
        // Not found is the one error allowed here; any other negative value aborts, as does an
        // index past the entries.
        require(index == zarnix::kitErrorEntryNotFound ||
                (index >= 0 && static_cast<std::size_t>(index) < library.entries.size()));
    }
    for (std::size_t i = 0; i < library.entries.size(); ++i) {
        Bytes entry = zarnix::entryData(library, i);
        // A directory may describe an entry that lies outside the data. Such an entry has to come
        // back empty, so the decoders below never get a range beyond the input.
        require(zarnix::entryInBounds(library, i) || entry.empty());
        // Each entry goes to both decoders whatever its name says, so a wrong extension cannot
        // keep bytes away from either.
        pcxRoundTrip(entry);
        gftRoundTrip(entry);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes input(data, size);
    std::vector<std::uint8_t> bytes(data, data + size);
    zarnix::ResourceLibrary library;
    if (zarnix::parseResourceLibrary(bytes, 0, library) == zarnix::kitOk) {
        readLibrary(library);
    }
    // The same library object is filled again, so this call also has to cope with what the first
    // one left in it.
    if (zarnix::openResourceLibrary(bytes, library) == zarnix::kitOk) {
        readLibrary(library);
    }
    // The raw input goes to the decoders as well, so they are reached even when the bytes form no
    // library.
    pcxRoundTrip(input);
    gftRoundTrip(input);
    return 0;
}
