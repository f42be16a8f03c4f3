/*
 * Turns the manual's lines into one web page held in a string. The lines are first grouped into
 * sections, each with its title and trimmed body. The page is then put together in order from the
 * fixed head, a list of links and the section bodies. Links and headings get their address from
 * the same function, so they match. The lines are expected to have passed the layout check, since
 * nothing here reports an error.
 */
#include "docreader/manual_html.h"

#include "docreader/manual_layout.h"
#include "platform/html_text.h"

#include <cctype>

namespace docreader {

namespace {

// "PLAYER NAMES" -> "player-names", for the section's address.
std::string anchorOf(std::string_view title) {
    std::string anchor;
    for (const char c : title) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!anchor.empty() && anchor.back() != '-') {
            anchor += '-';
        }
    }
    // A title ending in punctuation leaves one hyphen at the end: "SOUND (ON)" gives "sound-on-"
    // and then "sound-on".
    while (!anchor.empty() && anchor.back() == '-') {
        anchor.pop_back();
    }
    return anchor;
}

// Only an exact match counts, indent and page number included, so a sentence that merely mentions
// the footer's words stays in the text.
bool isFooter(const std::string& line) {
    for (int page = 1; page <= pageCount; ++page) {
        if (line == pageFooter(page)) {
            return true;
        }
    }
    return false;
}

bool isBlank(const std::string& line) {
    return line.find_first_not_of(' ') == std::string::npos;
}

struct Section {
    std::string title;
    std::vector<std::string> lines;
};

// Lines before the first head have no section to go to and are dropped; in a checked manual they
// can only be blank.
std::vector<Section> sectionsOf(const std::vector<std::string>& lines) {
    std::vector<Section> sections;
    for (const std::string& line : lines) {
        if (isSectionHead(line)) {
            sections.push_back({sectionTitle(line), {}});
        } else if (!sections.empty() && !isFooter(line)) {
            sections.back().lines.push_back(line);
        }
    }
    // Blank lines at the edges of a body go, including those left where a footer stood last; blank
    // lines inside it stay.
    for (Section& section : sections) {
        auto& body = section.lines;
        while (!body.empty() && isBlank(body.back())) {
            body.pop_back();
        }
        while (!body.empty() && isBlank(body.front())) {
            body.erase(body.begin());
        }
    }
    return sections;
}

constexpr std::string_view style = R"(body{margin:0 auto;max-width:46em;padding:1em;
background:#000;color:#ddd;font:16px/1.45 sans-serif}h1{color:#5ff;font-size:1.5em}
h2{color:#f5f;font-size:1.1em;margin-top:2em;letter-spacing:.05em}a{color:#5ff}
pre{font:15px/1.4 monospace;white-space:pre-wrap;margin:0}ul{columns:2}
)";

} // namespace

std::string sectionTitle(std::string_view headLine) {
    const auto open = headLine.find("/**** ");
    const auto close = headLine.rfind(" ****/");
    if (open == std::string_view::npos || close == std::string_view::npos || close < open + 6) {
        return std::string(headLine);
    }
    return std::string(headLine.substr(open + 6, close - open - 6));
}

std::string manualHtml(const std::vector<std::string>& lines, std::string_view version) {
    const std::vector<Section> sections = sectionsOf(lines);
    std::string html = "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>Zarnix Math Games: the manual</title>\n"
                       "<link rel=\"icon\" href=\"icons/zarnix-32.png\" sizes=\"32x32\">\n<style>";
    html += style;
    html += "</style>\n</head>\n<body>\n<h1>Zarnix Math Games V" + zarnix::htmlEscaped(version) +
            ": the manual</h1>\n<p><a href=\"index.html\">Play the games</a></p>\n<ul>\n";
    for (const Section& section : sections) {
        html += "<li><a href=\"#" + anchorOf(section.title) + "\">" +
                zarnix::htmlEscaped(section.title) + "</a></li>\n";
    }
    html += "</ul>\n";
    for (const Section& section : sections) {
        html += "<h2 id=\"" + anchorOf(section.title) + "\">" + zarnix::htmlEscaped(section.title) +
                "</h2>\n<pre>";
        for (const std::string& line : section.lines) {
            html += zarnix::htmlEscaped(line) + "\n";
        }
        html += "</pre>\n";
    }
    html += "</body>\n</html>\n";
    return html;
}

} // namespace docreader
