// SPDX-License-Identifier: GPL-3.0-or-later
// Text for an HTML or SVG page, shared by the programs that write one.
#pragma once

#include <string>
#include <string_view>

namespace zarnix {

// The text with & < > " ' written as character references, so that it
// shows as itself in content and in quoted attributes.
inline std::string htmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace zarnix
