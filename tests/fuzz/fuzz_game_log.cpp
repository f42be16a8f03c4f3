// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the game log's reader: every game it takes has
// a name, a known game and a highest number of 2 to 12, every line it
// leaves out lies within the text, and the text cut in two pieces reads as
// the whole.
#include "report/game_log.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zarnix::report;

struct Seen {
    std::vector<std::string> games;
    std::vector<long> skippedAt;
    SkippedLines skipped;
};

ReadProgress readPiece(GameLogReader& reader, std::string_view piece, long line, bool last,
                       Seen& seen) {
    return reader.read(piece, line, last, [&](const GameRecord& g) {
        if (g.player.empty() || g.player.size() > 18 || g.highestNumber < 2 ||
            g.highestNumber > 12 || g.operators == 0 || indexOf(g.game) >= gameCount) {
            std::abort();
        }
        seen.games.push_back(std::string(g.player) + "|" + std::to_string(g.score) + "|" +
                             std::to_string(g.time.day) + "|" + std::to_string(g.time.second));
    });
}

std::vector<long> linesOf(const SkippedLines& skipped) {
    std::vector<long> at;
    for (const auto& s : skipped.first) {
        at.push_back(s.line);
    }
    return at;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Seen whole;
    GameLogReader wholeReader("F.DAT", whole.skipped);
    readPiece(wholeReader, text, 1, true, whole);
    long lines = 1; // LF, CR LF and a lone CR each end one
    for (std::size_t i = 0; i < text.size(); ++i) {
        lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 == size || text[i + 1] != '\n'));
    }
    for (long line : linesOf(whole.skipped)) {
        if (line < 1 || line > lines) {
            std::abort();
        }
    }
    const std::size_t split = size == 0 ? 0 : data[0] * size / 256;
    Seen pieces;
    GameLogReader pieceReader("F.DAT", pieces.skipped);
    std::string piece = text.substr(0, split);
    const ReadProgress first = readPiece(pieceReader, piece, 1, false, pieces);
    piece.erase(0, first.used);
    piece += text.substr(split);
    readPiece(pieceReader, piece, first.nextLine, true, pieces);
    if (pieces.games != whole.games || linesOf(pieces.skipped) != linesOf(whole.skipped) ||
        pieces.skipped.count != whole.skipped.count) {
        std::abort();
    }
    return 0;
}
