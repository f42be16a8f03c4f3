// docreader-records MANUAL OUTPUT: checks the manual's layout and writes the
// C++ source of its records; a bad layout stops the build with the reason.
#include <fstream>
#include <iostream>
#include <string>

#include "docreader/manual_layout.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: docreader-records MANUAL OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    // One byte more than a manual can hold is enough to refuse it, so that
    // a device or a pipe without end is never read to its end.
    std::string text(docreader::largestManualBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > docreader::largestManualBytes) {
        std::cerr << argv[1] << ": error: larger than any manual can be (at most "
                  << docreader::largestManualBytes << " bytes)\n";
        return 1;
    }
    const auto lines = docreader::splitLines(text);
    if (const auto error = docreader::checkManualLayout(lines)) {
        std::cerr << argv[1] << ":";
        if (error->line > 0) {
            std::cerr << error->line << ":";
        }
        std::cerr << " error: " << error->reason << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << docreader::recordsSource(lines);
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
