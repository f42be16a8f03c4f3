// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zarnix::answers {

// One field of a CSV row (RFC 4180): as it is, or in quotes, its quotes
// doubled, when it holds a comma, a quote or a line break, or begins with
// the apostrophe of spreadsheetText.
std::string csvField(std::string_view text);

// Free text (a name, a problem as shown) as a spreadsheet must get it to
// show it as text: one that begins with = + - @, a tab or a carriage return
// (after any apostrophes) would run as a formula, so it gets one apostrophe
// more in front.
std::string spreadsheetText(std::string_view text);

// Such text read back: the apostrophe spreadsheetText put in front taken
// off again.
std::string_view unguardedText(std::string_view field);

} // namespace zarnix::answers
