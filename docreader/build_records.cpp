// SPDX-License-Identifier: GPL-3.0-or-later
// docreader-records MANUAL OUTPUT: checks the manual's layout and writes the
// C++ source of its records; a bad layout stops the build with the reason.
#include <fstream>
#include <iostream>

#include "docreader/manual_layout.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: docreader-records MANUAL OUTPUT\n";
        return 2;
    }
    const auto lines = docreader::readCheckedManual(argv[1]);
    if (!lines) {
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << docreader::recordsSource(*lines);
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
