#pragma once

#include <string>
#include <string_view>
#include <vector>

// The manual as a web page of its own, beside the game in a browser: the
// same text as docreader shows, each section under its head, the page
// footers left out, and a list of the sections at the top.
namespace docreader {

// The title of a section head line ("/**** PLAYER NAMES ****/" -> "PLAYER NAMES").
std::string sectionTitle(std::string_view headLine);

// The whole HTML page from the checked lines of the manual.
std::string manualHtml(const std::vector<std::string>& lines, std::string_view version);

} // namespace docreader
