// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zarnix::report {

// The text with & < > " ' written as character references, so that it
// shows as itself in HTML and SVG, in content and in quoted attributes.
std::string escaped(std::string_view text);
// 0.873 as "87%"
std::string percentText(double fraction);
// 4.25 as "4.3"
std::string oneDecimal(double value);

} // namespace zarnix::report
