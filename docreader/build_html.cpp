// SPDX-License-Identifier: GPL-3.0-or-later
// docreader-html MANUAL PAGE-MANUAL VERSION OUTPUT: checks the game's
// manual's layout and writes the browser's manual as a web page, from the
// page's own text and the game's sections it names; a bad layout or a
// section that is not there stops the build with the reason.
#include <fstream>
#include <iostream>
#include <string>

#include "docreader/manual_html.h"
#include "docreader/manual_layout.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: docreader-html MANUAL PAGE-MANUAL VERSION OUTPUT\n";
        return 2;
    }
    const auto lines = docreader::readCheckedManual(argv[1]);
    if (!lines) {
        return 1;
    }
    // Read no further than a manual can be, so that a device is refused.
    std::ifstream page(argv[2], std::ios::binary);
    std::string pageText(docreader::largestManualBytes + 1, '\0');
    page.read(pageText.data(), static_cast<std::streamsize>(pageText.size()));
    pageText.resize(static_cast<std::size_t>(page.gcount()));
    if (page.bad() || !page.is_open() || pageText.size() > docreader::largestManualBytes) {
        std::cerr << argv[2] << ": cannot be read as the page's manual\n";
        return 1;
    }
    const docreader::BrowserManual manual =
        docreader::browserManualHtml(*lines, docreader::splitLines(pageText), argv[3]);
    if (!manual.missing.empty()) {
        std::cerr << argv[2] << ": the game's manual has no section " << manual.missing << "\n";
        return 1;
    }
    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out << manual.html;
    out.close();
    if (!out) {
        std::cerr << argv[4] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
