// SPDX-License-Identifier: GPL-3.0-or-later
#include "docreader/manual_html.h"

#include "docreader/manual_layout.h"
#include "platform/html_text.h"

#include <cctype>
#include <optional>

namespace docreader {

namespace {

// Turns the game's manual and the page's own text into one web page. pageSections cuts the game's
// lines into sections, puts the ones named after this mark into the page's text and cuts the
// result again, so included and own sections go the same way from there. Each section is split
// into blocks at its blank lines, and the first line of a block decides whether it becomes a
// paragraph, a list of terms or preformatted text. Sections and blocks hold plain text; it is
// escaped only where it is put into the HTML.
constexpr std::string_view includeMark = "@game ";

// "PLAYER NAMES" -> "player-names", for the section's address.
std::string anchorOf(std::string_view title) {
    std::string anchor;
    // A run of other characters gives one hyphen, and none at the start, so "/A & B" becomes
    // "a-b".
    for (const char c : title) {
        // isalnum and tolower are undefined for negative values, hence the casts.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!anchor.empty() && anchor.back() != '-') {
            anchor += '-';
        }
    }
    while (!anchor.empty() && anchor.back() == '-') {
        anchor.pop_back();
    }
    return anchor;
}

// Compares the whole line, indentation and page number included. That is enough for the game's
// manual, whose footers were checked against the same pageFooter.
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

// A line of blanks counts as indented by its whole length, so a substr at the result stays within
// the line.
std::size_t indentOf(const std::string& line) {
    const auto at = line.find_first_not_of(' ');
    return at == std::string::npos ? line.size() : at;
}

struct Section {
    std::string title;
    std::vector<std::string> lines;
};

// A page footer may fall in the middle of a paragraph, after a blank line:
// the paragraph goes on after it when its last line ends in no full stop.
void leaveOutFooter(std::vector<std::string>& body) {
    // With "the score", "" and then a footer, end is 1 and the blank line goes, so the next line
    // pushed joins the paragraph. After "the score." the blank line stays and parts the two.
    std::size_t end = body.size();
    while (end > 0 && isBlank(body[end - 1])) {
        --end;
    }
    // Either no blank line precedes the footer, so there is nothing to take out, or there is no
    // text whose last character could be looked at.
    if (end == body.size() || end == 0) {
        return;
    }
    const char last = body[end - 1].back();
    if (last != '.' && last != ':' && last != '!' && last != '?') {
        body.resize(end);
    }
}

void trimBlankLines(std::vector<std::string>& body) {
    while (!body.empty() && isBlank(body.back())) {
        body.pop_back();
    }
    while (!body.empty() && isBlank(body.front())) {
        body.erase(body.begin());
    }
}

// Lines before the first head are dropped, and a head starts a new section even without a blank
// line before it. Footers must be handled here, in order, because leaveOutFooter judges by what
// the section holds so far.
std::vector<Section> sectionsOf(const std::vector<std::string>& lines) {
    std::vector<Section> sections;
    for (const std::string& line : lines) {
        if (isSectionHead(line)) {
            sections.push_back({sectionTitle(line), {}});
        } else if (sections.empty()) {
            continue;
        } else if (isFooter(line)) {
            leaveOutFooter(sections.back().lines);
        } else {
            sections.back().lines.push_back(line);
        }
    }
    for (Section& section : sections) {
        trimBlankLines(section.lines);
    }
    return sections;
}

// Matches the title exactly and gives the first such section, or null. The pointer is into the
// given vector and lasts only as long as that stays unchanged.
const Section* sectionNamed(const std::vector<Section>& sections, std::string_view title) {
    for (const Section& section : sections) {
        if (section.title == title) {
            return &section;
        }
    }
    return nullptr;
}

// The page's sections, each "@game TITLE" line standing for that section
// of the game's manual; `missing` names one it lacks.
std::vector<Section> pageSections(const std::vector<std::string>& gameLines,
                                  const std::vector<std::string>& pageLines, std::string& missing) {
    const std::vector<Section> game = sectionsOf(gameLines);
    std::vector<std::string> lines;
    for (const std::string& line : pageLines) {
        if (!line.starts_with(includeMark)) {
            lines.push_back(line);
            continue;
        }
        const Section* included = sectionNamed(game, line.substr(includeMark.size()));
        if (included == nullptr) {
            missing = line.substr(includeMark.size());
            return {};
        }
        // The head is written out again so that the second sectionsOf finds it. Page text that
        // follows without a head of its own therefore belongs to the included section.
        lines.push_back("/**** " + included->title + " ****/");
        lines.insert(lines.end(), included->lines.begin(), included->lines.end());
        // Trimming took the section's closing blank lines; without this one, page text after it
        // would run into its last paragraph.
        lines.emplace_back();
    }
    return sectionsOf(lines);
}

// No block is empty or holds a blank line, however many blank lines stand together. blockHtml,
// which looks at the first line, and joined rely on this.
std::vector<std::vector<std::string>> blocksOf(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> blocks(1);
    for (const std::string& line : lines) {
        if (!isBlank(line)) {
            blocks.back().push_back(line);
        } else if (!blocks.back().empty()) {
            blocks.emplace_back();
        }
    }
    if (blocks.back().empty()) {
        blocks.pop_back();
    }
    return blocks;
}

// Strips each line's indentation and puts one blank between lines. A blank line must not get here:
// its start would be npos, and substr would throw.
std::string joined(const std::vector<std::string>& lines, std::size_t from = 0) {
    std::string text;
    for (std::size_t i = from; i < lines.size(); ++i) {
        const auto start = lines[i].find_first_not_of(' ');
        text += (text.empty() ? "" : " ") + lines[i].substr(start);
    }
    return zarnix::htmlEscaped(text);
}

// "  /N        Sound off." : a term indented a little, two blanks or more,
// its meaning.
std::optional<std::pair<std::string, std::string>> termLine(const std::string& line) {
    // In the example above, start is 2, gap 4 and meaning 12, which gives "/N" and "Sound off.". A
    // deeper indent than 4 marks a line that carries on a meaning.
    const std::size_t start = indentOf(line);
    if (start < 1 || start > 4 || start == line.size()) {
        return std::nullopt;
    }
    const auto gap = line.find("  ", start);
    const auto meaning = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
    if (meaning == std::string::npos) {
        return std::nullopt;
    }
    return std::pair(line.substr(start, gap - start), line.substr(meaning));
}

// Terms and their meanings, each meaning going on in the lines indented
// under it.
std::string termsHtml(const std::vector<std::string>& block) {
    std::string html = "<dl>\n";
    std::vector<std::string> meaning;
    // Writes the meaning gathered so far. It runs before each new term and once at the end, and
    // does nothing before the first term.
    const auto close = [&] {
        if (!meaning.empty()) {
            html += "<dd>" + joined(meaning) + "</dd>\n";
            meaning.clear();
        }
    };
    for (const std::string& line : block) {
        const auto term = termLine(line);
        if (term) {
            close();
            html += "<dt>" + zarnix::htmlEscaped(term->first) + "</dt>\n";
            meaning.push_back(term->second);
        } else {
            // A line that is no term by itself, such as one indented by 12, continues the current
            // meaning.
            meaning.push_back(line);
        }
    }
    close();
    return html + "</dl>\n";
}

std::string preformattedHtml(const std::vector<std::string>& block) {
    // Only the indent shared by the whole block is removed: lines indented by 5 and 8 come out at
    // 0 and 3, keeping their shape.
    std::size_t indent = std::string::npos;
    for (const std::string& line : block) {
        indent = std::min(indent, indentOf(line));
    }
    std::string html = "<pre>";
    for (const std::string& line : block) {
        html += zarnix::htmlEscaped(line.substr(indent)) + "\n";
    }
    return html + "</pre>\n";
}

// A paragraph begins at the margin; a block of terms with its first term;
// anything else indented (a command, numbered steps) keeps its lines.
std::string blockHtml(const std::vector<std::string>& block) {
    if (indentOf(block.front()) == 0) {
        return "<p>" + joined(block) + "</p>\n";
    }
    // Only the first line is tested, so a step such as "  1. Type" with a single blank after its
    // number stays preformatted.
    if (termLine(block.front())) {
        return termsHtml(block);
    }
    return preformattedHtml(block);
}

// The media rules must stay after the plain ones: they have the same weight, so the later rule
// wins.
constexpr std::string_view style = R"(body{margin:0 auto;max-width:40em;padding:1em;
background:#000;color:#ddd;font:17px/1.5 sans-serif;overflow-wrap:break-word}
h1{color:#5ff;font-size:1.5em}h2{color:#f5f;font-size:1.15em;margin-top:1.8em;
letter-spacing:.05em}a{color:#5ff}p{margin:.6em 0}nav ul{columns:2;padding-left:1.2em}
dl{display:grid;grid-template-columns:max-content 1fr;gap:.2em 1em;margin:.6em 0}
dt{font-family:monospace;color:#ff5}dd{margin:0}
pre{font:15px/1.4 monospace;white-space:pre-wrap;overflow-wrap:anywhere;margin:.6em 0}
@media (max-width:32em){nav ul{columns:1}dl{display:block}dd{margin:0 0 .5em 1.5em}
dt{overflow-wrap:anywhere}}
@media print{body{background:#fff;color:#000;max-width:none;font-size:11pt;padding:0}
h1,h2,dt,a{color:#000}a{text-decoration:none}nav{display:none}h2{break-after:avoid}}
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

BrowserManual browserManualHtml(const std::vector<std::string>& gameLines,
                                const std::vector<std::string>& pageLines,
                                std::string_view version) {
    BrowserManual manual;
    const std::vector<Section> sections = pageSections(gameLines, pageLines, manual.missing);
    // The caller tells failure by missing, and html is still empty then.
    if (!manual.missing.empty()) {
        return manual;
    }
    std::string& html = manual.html;
    html = "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>Zarnix Math Games: the manual</title>\n"
           "<link rel=\"icon\" href=\"icons/zarnix-32.png\" sizes=\"32x32\">\n<style>";
    html += style;
    html += "</style>\n</head>\n<body>\n<h1>Zarnix Math Games V" + zarnix::htmlEscaped(version) +
            ": the manual</h1>\n<p><a href=\"index.html\">Play the games</a></p>\n<nav><ul>\n";
    // The links and the headings below both take their address from anchorOf, which keeps them
    // matched.
    for (const Section& section : sections) {
        html += "<li><a href=\"#" + anchorOf(section.title) + "\">" +
                zarnix::htmlEscaped(section.title) + "</a></li>\n";
    }
    html += "</ul></nav>\n";
    for (const Section& section : sections) {
        html += "<h2 id=\"" + anchorOf(section.title) + "\">" + zarnix::htmlEscaped(section.title) +
                "</h2>\n";
        for (const auto& block : blocksOf(section.lines)) {
            html += blockHtml(block);
        }
    }
    html += "</body>\n</html>\n";
    return manual;
}

} // namespace docreader
