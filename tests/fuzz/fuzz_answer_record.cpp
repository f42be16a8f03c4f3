// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the answer record's reader: every answer it
// takes has sound fields, every line it leaves out lies within the text,
// and the text cut in two pieces reads as the whole.
#include "report/answer_record.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zarnix::report;

// Holds what one reading produced. The answers are copied into strings of their own, so they can
// still be compared after the text they were read from has been edited.
struct Seen {
    std::vector<std::string> answers;
    SkippedLines skipped;
};

void check(const Answer& a) {
    if (a.player.empty() || !isCleanText(a.player) || a.highestNumber < 2 || a.highestNumber > 12 ||
        a.tenths < 0 || a.operators == 0) {
        std::abort();
    }
}

ReadProgress readPiece(AnswerRecordReader& reader, std::string_view piece, long line, bool last,
                       Seen& seen) {
    return reader.read(piece, line, last, [&](const Answer& a) {
        check(a);
        // Player, shown text and tenths make the key by which the two readings are later compared.
        seen.answers.push_back(std::string(a.player) + "|" + std::string(a.shown) + "|" +
                               std::to_string(a.tenths));
    });
}

bool sameLines(const SkippedLines& x, const SkippedLines& y) {
    // The equal call with both end iterators also demands equal lengths, so a list that is only
    // the beginning of the other does not pass.
    return x.count == y.count && std::equal(x.first.begin(),
                                            x.first.end(),
                                            y.first.begin(),
                                            y.first.end(),
                                            [](const SkippedLine& a, const SkippedLine& b) {
                                                return a.line == b.line && a.reason == b.reason;
                                            });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Seen whole;
    // The reader notes left-out lines in whole.skipped while answers arrive through the callback,
    // so both end up in the same Seen.
    AnswerRecordReader wholeReader("F.CSV", whole.skipped);
    readPiece(wholeReader, text, 1, true, whole);
    long lines = 1; // LF, CR LF and a lone CR each end one
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR directly before an LF is not counted, as the LF counts for the pair: "a\r\nb\rc"
        // gives 1 + 1 + 1 = 3 lines.
        lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 == size || text[i + 1] != '\n'));
    }
    for (const auto& s : whole.skipped.first) {
        if (s.line < 1 || s.line > lines || s.reason.empty()) {
            std::abort();
        }
    }
    // The first byte picks the cut as a fraction of the length: 128 with ten bytes gives 5, and
    // 255 gives 9, so the cut stays below the end. Empty input has no first byte to look at.
    const std::size_t split = size == 0 ? 0 : data[0] * size / 256;
    Seen pieces;
    AnswerRecordReader pieceReader("F.CSV", pieces.skipped);
    std::string piece = text.substr(0, split);
    const ReadProgress first = readPiece(pieceReader, piece, 1, false, pieces);
    // Only the bytes the reader used are dropped. The unfinished tail stays in front of the rest,
    // so a line cut in two is read whole, and numbering goes on from first.nextLine.
    piece.erase(0, first.used);
    piece += text.substr(split);
    readPiece(pieceReader, piece, first.nextLine, true, pieces);
    if (pieces.answers != whole.answers || !sameLines(pieces.skipped, whole.skipped)) {
        std::abort();
    }
    return 0;
}
