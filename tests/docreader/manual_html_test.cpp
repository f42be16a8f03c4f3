/*
 * Turns the real manual and small samples into a web page and checks that titles, text and
 * escaping survive. The real text is read from the source tree, split into lines and searched for
 * in the page in its original order.
 */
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

// Binary mode hands the bytes over unchanged, so line endings reach splitLines as they are in the
// file.
Lines realManual() {
    std::ifstream in(ZARNIX_SOURCE_DIR "/docreader/manual.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return docreader::splitLines(text.str());
}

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

TEST(ManualHtml, EveryHeadAndEveryLineOfTextInOrderWithoutTheFooters) {
    const Lines lines = realManual();
    const std::string html = docreader::manualHtml(lines, "3.6");
    EXPECT_EQ(count(html, "<h2 id="), docreader::headCount);
    EXPECT_EQ(count(html, "Documentation - Page"), 0);
    EXPECT_NE(html.find("<title>Zarnix Math Games: the manual</title>"), std::string::npos);
    // The search resumes behind the previous match. A line that occurs twice in the manual must
    // therefore occur twice in the page, and a swapped pair fails.
    std::size_t at = 0;
    for (const std::string& line : lines) {
        if (line.find_first_not_of(' ') == std::string::npos ||
            line.find("Documentation - Page") != std::string::npos) {
            continue;
        }
        // Heads are looked for with their closing tag, so the same words in the list of links do
        // not count as the heading.
        const std::string wanted = docreader::isSectionHead(line)
                                       ? ">" + docreader::sectionTitle(line) + "</h2>"
                                       : zarnix::htmlEscaped(line);
        const auto found = html.find(wanted, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line;
        at = found + wanted.size();
    }
}

TEST(ManualHtml, MarkupInTheTextIsShownAsText) {
    Lines lines = {"/**** HEAD ****/", "a <b> & \"c\"", docreader::pageFooter(1)};
    const std::string html = docreader::manualHtml(lines, "1");
    EXPECT_NE(html.find("a &lt;b&gt; &amp; &quot;c&quot;\n"), std::string::npos);
    // The link target is the title in lower case, so HEAD becomes #head.
    EXPECT_NE(html.find("<a href=\"#head\">HEAD</a>"), std::string::npos);
}

} // namespace
