// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The browser's manual, a web page of its own beside the game: the page's
// own sections (browser_manual.txt) with, where it says "@game TITLE", that
// section of the game's manual, every paragraph reflowed to the reader's
// width, the page footers left out, a list of the sections at the top, and
// dark print on white paper.
namespace docreader {

// The title of a section head line ("/**** PLAYER NAMES ****/" -> "PLAYER NAMES").
std::string sectionTitle(std::string_view headLine);

struct BrowserManual {
    std::string html;    // the page, when every section was found
    std::string missing; // else the title of a "@game" section the game's manual lacks
};

// The page from the lines of the game's manual (checked) and of the
// browser's.
BrowserManual browserManualHtml(const std::vector<std::string>& gameLines,
                                const std::vector<std::string>& pageLines,
                                std::string_view version);

} // namespace docreader
