// Feeds arbitrary bytes to the game log's reader: every game it takes has
// a name, a known game and a highest number of 2 to 12, and every line it
// leaves out lies within the text.
#include "report/game_log.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarnix::report;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SkippedLines skipped;
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    readGameLog(text, "F.DAT", skipped, [&](const GameRecord& g) {
        if (g.player.empty() || g.player.size() > 18 || g.highestNumber < 2 ||
            g.highestNumber > 12 || g.operators == 0 || indexOf(g.game) >= gameCount) {
            std::abort();
        }
    });
    for (const auto& s : skipped.first) {
        if (s.line < 1 || s.line > lines) {
            std::abort();
        }
    }
    return 0;
}
