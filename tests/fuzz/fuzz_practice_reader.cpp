// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of a child's facts: every row it
// takes has sound fields, and every fact to practise it finds is a problem
// the games can draw.
#include "answers/practice_reader.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace zarnix::answers;

void check(const FactRow& row) {
    if (!operationOfSign(row.sign) || row.a < 0 || row.b < 0 || row.result < 0 || row.tenths < 0) {
        std::abort();
    }
}

void checkDrawable(const Fact& fact) {
    const FactProblem p = problemOf(fact);
    const bool quotient = fact.sign == '/';
    const int first = quotient ? p.result : p.a;
    if (p.result < 1 || first < 1 || first > gridSize || p.b < 1 || p.b > gridSize) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string player;
    readFactRows(text, [&](const FactRow& row) {
        check(row);
        if (player.empty()) {
            player = std::string(row.player);
        }
    });
    const FactBook book = factsOf(text, player);
    for (const auto& fact : book.toPractise("+-x/", gridSize, gridCells * operationCount)) {
        checkDrawable(fact);
    }
    return 0;
}
