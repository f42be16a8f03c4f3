// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "docreader/manual_html.h"
#include "docreader/manual_layout.h"
#include "platform/html_text.h"

namespace {

using Lines = std::vector<std::string>;

// Checks the HTML manual that browserManualHtml builds from two texts: the game's manual and the
// browser's own page, which pulls in game sections with "@game " lines. Both are read from the
// source tree as raw bytes and split into lines. The result carries the HTML and the name of a
// missing section, and the tests read both. A file that can't be opened yields an empty text here
// rather than an exception, so the failure shows up in the expectations.
Lines realManual() {
    std::ifstream in(ZARNIX_SOURCE_DIR "/docreader/manual.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return docreader::splitLines(text.str());
}

// The search resumes one character after the last match, so overlapping matches count too: "aa" is
// found twice in "aaa".
long count(const std::string& text, const std::string& part) {
    long n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(ManualHtml, SectionTitlesFromTheirHeads) {
    const struct {
        const char* head;
        const char* title;
    } cases[] = {
        {"                  /**** ZARNIX MATH GAMES ****/", "ZARNIX MATH GAMES"},
        {"/**** PLAYER NAMES ****/", "PLAYER NAMES"},
        {"   /**** A ****/", "A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(docreader::sectionTitle(c.head), c.title) << c.head;
    }
}

Lines fileLines(const char* name) {
    std::ifstream in(std::string(ZARNIX_SOURCE_DIR "/docreader/") + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return docreader::splitLines(text.str());
}

// The browser's manual: its own sections and the game's it names, in
// their order, with no page footer and none of the game's sections of
// terminals, folders and command lines.
TEST(BrowserManual, ThePagesSectionsAndTheGamesItNames) {
    const Lines page = fileLines("browser_manual.txt");
    const auto manual = docreader::browserManualHtml(realManual(), page, "3.6");
    // Checked first, because a missing section leaves the HTML empty and the searches below would
    // then fail for the wrong reason.
    ASSERT_EQ(manual.missing, "");
    const std::string& html = manual.html;
    EXPECT_NE(html.find("<title>Zarnix Math Games: the manual</title>"), std::string::npos);
    EXPECT_EQ(count(html, "Documentation - Page"), 0);
    // The position only moves forward. Each title is looked for from the previous heading on, so a
    // section that is present but too early fails as well.
    std::size_t at = 0;
    for (const std::string& line : page) {
        const bool head = docreader::isSectionHead(line);
        if (!head && !line.starts_with("@game ")) {
            continue;
        }
        // The marker "@game " is six characters long, so "@game PLAYER NAMES" leaves "PLAYER
        // NAMES".
        const std::string title = head ? docreader::sectionTitle(line) : line.substr(6);
        const auto found = html.find(">" + title + "</h2>", at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << title;
        at = found;
    }
    for (const char* windowOnly : {">COMMAND LINE OPTIONS<",
                                   ">WHERE THE FILES GO<",
                                   ">READING THIS MANUAL<",
                                   "zarnix '/\\home"}) {
        EXPECT_EQ(html.find(windowOnly), std::string::npos) << windowOnly;
    }
}

// Paragraphs flow to the reader's width, terms keep their meanings, and
// what is laid out by its lines keeps them.
TEST(BrowserManual, ReflowedByBlocks) {
    // A footer and the blank line before it vanish from the flow. Text that stops in mid-sentence
    // then joins the next page's text, while text ending in a full stop keeps its paragraph break.
    const std::string footer = docreader::pageFooter(1);
    const struct {
        Lines body;
        std::string html;
    } cases[] = {
        {{"one two", "three."}, "<p>one two three.</p>"},
        {{"  /N        Sound off. The S", "            key turns it on."},
         "<dt>/N</dt>\n<dd>Sound off. The S key turns it on.</dd>"},
        {{"  H or F1   help.", "  Q         quit."},
         "<dt>H or F1</dt>\n<dd>help.</dd>\n<dt>Q</dt>"},
        {{"      zarnix", "      zarnix /N"}, "<pre>zarnix\nzarnix /N\n</pre>"},
        {{"the closing", "", footer, "scene."}, "<p>the closing scene.</p>"},
        {{"The end.", "", footer, "Next one."}, "<p>The end.</p>\n<p>Next one.</p>"},
        {{"a <b> & \"c\""}, "<p>a &lt;b&gt; &amp; &quot;c&quot;</p>"},
    };
    for (const auto& c : cases) {
        // Each body goes under a head of its own. No body names a game section, so an empty game
        // manual is enough.
        Lines page = {"/**** HEAD ****/"};
        page.insert(page.end(), c.body.begin(), c.body.end());
        const auto manual = docreader::browserManualHtml({}, page, "1");
        EXPECT_NE(manual.html.find(c.html), std::string::npos) << c.html << "\n" << manual.html;
    }
}

TEST(BrowserManual, ASectionTheGamesManualLacksIsNamed) {
    const auto manual =
        docreader::browserManualHtml(realManual(), {"/**** A ****/", "@game NO SUCH PART"}, "1");
    // One absent section discards the whole result: the html is empty although section A could
    // have been written.
    EXPECT_EQ(manual.missing, "NO SUCH PART");
    EXPECT_EQ(manual.html, "");
}

} // namespace
