// SPDX-License-Identifier: GPL-3.0-or-later
// zarnix-assets: makes the library's pictures and fonts, packs them into
// ZARNIX.LIB with a contact sheet, and appends the library to the program.
//
//   zarnix-assets build OUTDIR             X0nn.PCX, FONTn.GFT, ZARNIX.LIB,
//                                          contact-sheet.png in OUTDIR
//   zarnix-assets append PROGRAM LIB OUT   OUT = PROGRAM followed by LIB
//   zarnix-assets icons OUTDIR             zarnix-N.png icons, window_icon.h
//   zarnix-assets web-icons OUTDIR         zarnix-192.png, zarnix-512.png
#include "assets/asset_sources.h"
#include "assets/generator/contact_sheet.h"
#include "assets/generator/icons.h"
#include "assets/generator/inventory.h"
#include "platform/gft.h"
#include "platform/library.h"
#include "platform/pcx.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace zarnix::assets {

namespace {

// Runs the four commands that produce the asset files. build makes each inventory entry, checks it
// against its table, proves that its encoded form decodes again, and only then writes and packs
// it; the finished library is read back before it is written too. append joins such a library to a
// program, and the two icon commands write images of several sizes. Problems are thrown as
// exceptions, with Failure for those found here, and main turns them into a message and an exit
// code.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw Failure("cannot read " + path.string());
    }
    // Stream buffer iterators take each byte as it is, whitespace included, which a formatted read
    // would skip.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes beside the target and renames, so a failed run leaves no half file.
void writeBytes(const fs::path& path, const Bytes& bytes) {
    fs::path temporary = path;
    // Adds to the file name, X001.PCX.new for X001.PCX, so the temporary file is in the target's
    // own directory and the rename need not cross file systems.
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Flushing first brings out errors of data still in the buffer. A file that could not be
        // opened ends up here as well, as the stream has then already failed.
        if (!out.flush()) {
            throw Failure("cannot write " + temporary.string());
        }
    }
    // Done after the block above has closed the stream, because some systems refuse to rename an
    // open file.
    fs::rename(temporary, path);
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// The checks go from size to pixel count to colours. An entry whose number is missing from the
// pictures table has size 0 x 0, so a picture of any real size is refused here.
Picture checkedPicture(const InventoryEntry& entry) {
    Picture picture = makePicture(entry.picture);
    if (picture.width != entry.width || picture.height != entry.height) {
        throw Failure(std::string(entry.name) + " is " + sizeText(picture.width, picture.height) +
                      ", not " + sizeText(entry.width, entry.height));
    }
    if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        throw Failure(std::string(entry.name) + " has the wrong number of pixels");
    }
    for (std::uint8_t pixel : picture.pixels) {
        if (pixel > 3) {
            throw Failure(std::string(entry.name) + " has a pixel outside colours 0..3");
        }
    }
    return picture;
}

Bytes checkedFontBytes(const InventoryEntry& entry) {
    const FontLayout& layout = fontLayouts[static_cast<std::size_t>(entry.font)];
    Font font = makeFont(entry.font);
    // The name without its extension: FONT1 for FONT1.GFT.
    std::string name(entry.name.substr(0, entry.name.find('.')));
    Bytes bytes = encodeGft(font, name, libraryFontMetrics(entry.font));
    // An empty result is how encodeGft reports a font it cannot encode.
    if (bytes.empty()) {
        throw Failure(std::string(entry.name) + ": the font does not hold together");
    }
    if (font.firstChar != layout.firstChar || font.lastChar != layout.lastChar ||
        font.height != layout.height || font.bytesPerRow != layout.bytesPerRow ||
        bytes.size() != layout.fileSize) {
        throw Failure(std::string(entry.name) + " is " + std::to_string(bytes.size()) +
                      " bytes, characters " + std::to_string(font.firstChar) + ".." +
                      std::to_string(font.lastChar) + ", height " + std::to_string(font.height) +
                      ", " + std::to_string(font.bytesPerRow) +
                      " bytes a row: not the font table's");
    }
    // Decoding is a separate test from the layout comparison: the numbers may all match the table
    // while the columns still do not fit the strip.
    Font decoded;
    if (decodeGft(bytes, decoded) != kitOk) {
        throw Failure(std::string(entry.name) + ": the font's column table does not fit its strip");
    }
    return bytes;
}

// Reads the packed library back and compares every entry with its source.
void verifyLibrary(const Bytes& library, const std::vector<PackedEntry>& packed) {
    ResourceLibrary opened;
    // The entry counts are compared first, so the loop can use one index for both lists.
    if (parseResourceLibrary(library, 0, opened) != kitOk ||
        opened.entries.size() != packed.size()) {
        throw Failure("ZARNIX.LIB does not read back");
    }
    for (std::size_t i = 0; i < packed.size(); ++i) {
        int found = findLibraryEntry(opened, packed[i].name);
        auto data = entryData(opened, i);
        // Looking up the name must lead back to the same position, which two entries with one name
        // could not both do. The four-iterator form of std::equal also fails when the lengths
        // differ.
        if (found != static_cast<int>(i) ||
            !std::equal(data.begin(), data.end(), packed[i].data.begin(), packed[i].data.end())) {
            throw Failure("ZARNIX.LIB entry " + packed[i].name + " does not read back");
        }
    }
}

int build(const fs::path& outDir) {
    fs::create_directories(outDir);
    const std::uint16_t date = dosDate(entryYear, entryMonth, entryDay);
    const std::uint16_t time = dosTime(entryHour, entryMinute, entrySecond);
    std::vector<PackedEntry> packed;
    std::vector<Picture> pictures;
    // The sheet items keep pointers into this vector, so it must not grow by reallocation. Room
    // for all 29 entries is more than enough for the 26 pictures.
    pictures.reserve(inventory.size());
    std::vector<SheetItem> sheet;
    for (const InventoryEntry& entry : inventory) {
        Bytes bytes;
        if (entry.font != 0) {
            bytes = checkedFontBytes(entry);
        } else {
            pictures.push_back(checkedPicture(entry));
            bytes = encodePcx(pictures.back());
            Picture decoded;
            if (decodePcx(bytes, decoded) != kitOk || decoded.pixels != pictures.back().pixels) {
                throw Failure(std::string(entry.name) + " does not decode to itself");
            }
            sheet.push_back({std::string(entry.name) + "  " + sizeText(entry.width, entry.height),
                             &pictures.back()});
        }
        writeBytes(outDir / std::string(entry.name), bytes);
        // The bytes are moved away here, so the file has to be written before. Time goes before
        // date; both have the same type, and the compiler would not notice a swap.
        packed.push_back({std::string(entry.name), std::move(bytes), time, date});
    }
    Bytes library = packResourceLibrary(packed, packerNotice, libraryLabel);
    verifyLibrary(library, packed);
    writeBytes(outDir / "ZARNIX.LIB", library);

    Font labelFont;
    // The first inventory entry is FONT1, so the front of the packed list holds a font. The result
    // is not tested because checkedFontBytes has already decoded these same bytes.
    decodeGft(packed.front().data, labelFont);
    writeBytes(outDir / "contact-sheet.png", contactSheetPng(sheet, labelFont));
    return 0;
}

int append(const fs::path& program, const fs::path& libraryPath, const fs::path& out) {
    Bytes bytes = readBytes(program);
    long imageEnd = executableImageEnd(bytes);
    // The library is looked for where the program's header says its image ends. Bytes beyond that
    // point, such as a library appended earlier, would put the new one in the wrong place.
    if (imageEnd != static_cast<long>(bytes.size())) {
        throw Failure(program.string() + ": its header does not account for the whole file (" +
                      std::to_string(imageEnd) + " of " + std::to_string(bytes.size()) +
                      " bytes), so an appended library would not be found");
    }
    Bytes library = readBytes(libraryPath);
    bytes.insert(bytes.end(), library.begin(), library.end());
    ResourceLibrary opened;
    // Opens the joined bytes in memory, so nothing is written unless the library is found in them
    // with the full number of entries.
    if (openResourceLibrary(bytes, opened) != kitOk || opened.entries.size() != inventory.size()) {
        throw Failure(out.string() + ": the appended library does not open");
    }
    writeBytes(out, bytes);
    // The output is a new file with default permissions; copying the program's keeps it
    // executable.
    fs::permissions(out, fs::status(program).permissions());
    return 0;
}

// The desktop icons, zarnix-N.png for every hicolor size, and the header of
// the window's own icon.
int icons(const fs::path& outDir) {
    fs::create_directories(outDir);
    for (int size : iconSizes) {
        writeBytes(outDir / ("zarnix-" + std::to_string(size) + ".png"), iconPng(size));
    }
    const std::string header = windowIconHeader();
    // Goes through writeBytes like the images, so the text is written without line-end conversion.
    writeBytes(outDir / "window_icon.h", Bytes(header.begin(), header.end()));
    return 0;
}

// The extra sizes of the web page's app icons, zarnix-N.png.
int webIcons(const fs::path& outDir) {
    fs::create_directories(outDir);
    for (int size : webIconSizes) {
        writeBytes(outDir / ("zarnix-" + std::to_string(size) + ".png"), iconPng(size));
    }
    return 0;
}

int usage() {
    std::cerr << "usage: zarnix-assets build OUTDIR\n"
                 "       zarnix-assets append PROGRAM LIBRARY OUT\n"
                 "       zarnix-assets icons OUTDIR\n"
                 "       zarnix-assets web-icons OUTDIR\n";
    // Exit code 2 marks a wrong command line, while main returns 1 when a command fails.
    return 2;
}

} // namespace

} // namespace zarnix::assets

int main(int argc, char** argv) {
    using namespace zarnix::assets;
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // The count is tested before args[0] is read, so an empty command line is harmless. An
        // unknown command or a wrong number of arguments matches none of the tests and ends in
        // usage.
        if (args.size() == 2 && args[0] == "build") {
            return build(args[1]);
        }
        if (args.size() == 2 && args[0] == "icons") {
            return icons(args[1]);
        }
        if (args.size() == 2 && args[0] == "web-icons") {
            return webIcons(args[1]);
        }
        if (args.size() == 4 && args[0] == "append") {
            return append(args[1], args[2], args[3]);
        }
        return usage();
    } catch (const std::exception& e) {
        std::cerr << "zarnix-assets: " << e.what() << "\n";
        return 1;
    }
}
