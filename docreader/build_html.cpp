// docreader-html MANUAL VERSION OUTPUT: checks the manual's layout and writes
// it as a web page; a bad layout stops the build with the reason.
#include <fstream>
#include <iostream>
#include <sstream>

#include "docreader/manual_html.h"
#include "docreader/manual_layout.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: docreader-html MANUAL VERSION OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto lines = docreader::splitLines(text.str());
    if (const auto error = docreader::checkManualLayout(lines)) {
        std::cerr << argv[1] << ":";
        if (error->line > 0) {
            std::cerr << error->line << ":";
        }
        std::cerr << " error: " << error->reason << "\n";
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << docreader::manualHtml(lines, argv[2]);
    out.close();
    if (!out) {
        std::cerr << argv[3] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
