// docreader-html MANUAL VERSION OUTPUT: checks the manual's layout and writes
// it as a web page; a bad layout stops the build with the reason.
#include <fstream>
#include <iostream>

#include "docreader/manual_html.h"
#include "docreader/manual_layout.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: docreader-html MANUAL VERSION OUTPUT\n";
        return 2;
    }
    const auto lines = docreader::readCheckedManual(argv[1]);
    if (!lines) {
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << docreader::manualHtml(*lines, argv[2]);
    out.close();
    if (!out) {
        std::cerr << argv[3] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
