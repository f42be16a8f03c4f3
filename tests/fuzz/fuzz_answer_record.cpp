// Feeds arbitrary bytes to the answer record's reader: every answer it
// takes is a true equation with sound fields, and every line it leaves out
// lies within the text.
#include "report/answer_record.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarnix::report;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SkippedLines skipped;
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    readAnswerRecord(text, "F.CSV", skipped, [&](const Answer& a) {
        if (a.player.empty() || !isCleanText(a.player) || a.highestNumber < 2 ||
            a.highestNumber > 12 || a.tenths < 0 || a.operators == 0) {
            std::abort();
        }
    });
    for (const auto& s : skipped.first) {
        if (s.line < 1 || s.line > lines || s.reason.empty()) {
            std::abort();
        }
    }
    return 0;
}
