// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "docreader/manual_layout.h"
#include "docreader/viewer.h"

namespace {

using docreader::checkManualLayout;
using Lines = std::vector<std::string>;

// Checks the rules for the layout of the text manual, the records made from its lines, and the
// viewer's moves through it. The manual in the source tree must pass checkManualLayout as it
// stands. Each bad manual is that same text with one piece of damage, so the reported reason can
// be traced to that damage alone.
Lines realManual() {
    std::ifstream in(ZARNIX_SOURCE_DIR "/docreader/manual.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return docreader::splitLines(text.str());
}

// Gives lines.size() when nothing matches. The callers below index with the result at once, so
// their test must match some line of the manual.
std::size_t firstLine(const Lines& lines, const std::function<bool(const std::string&)>& test) {
    return static_cast<std::size_t>(std::find_if(lines.begin(), lines.end(), test) - lines.begin());
}

// Footers start with spaces, so the check on the first character keeps them out along with
// indented text.
bool isText(const std::string& line) {
    return !line.empty() && !docreader::isSectionHead(line) && line.front() != ' ';
}

bool isFooter(const std::string& line) {
    return line.find("Documentation - Page") != std::string::npos;
}

TEST(ManualLayout, TheRealManualIsAccepted) {
    const Lines lines = realManual();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(docreader::textLineCount));
    const auto error = checkManualLayout(lines);
    // The streamed message is evaluated only when the expectation fails, which is when there is an
    // error to dereference.
    EXPECT_FALSE(error.has_value()) << error->line << ": " << error->reason;
}

struct BadManual {
    const char* name;
    std::function<void(Lines&)> spoil;
    int line; // 0: the whole file
    const char* reason;
};

// GoogleTest finds this by argument type and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const BadManual& manual, std::ostream* out) {
    *out << manual.name;
}

class BadManuals : public testing::TestWithParam<BadManual> {};

TEST_P(BadManuals, AreRefusedWithTheirReason) {
    Lines lines = realManual();
    GetParam().spoil(lines);
    const auto error = checkManualLayout(lines);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->reason.find(GetParam().reason), std::string::npos) << error->reason;
    // A negative line switches this check off, for damage whose place depends on the manual's
    // text. Zero is still compared, since it stands for the whole file.
    if (GetParam().line >= 0) {
        EXPECT_EQ(error->line, GetParam().line);
    }
}

// Most damage overwrites or swaps lines and so keeps their number, otherwise the line count could
// be reported in place of the intended rule. Blanking one footer leaves 11 pages. The reasons are
// fragments, found anywhere in the message.
const BadManual badManuals[] = {
    {"LineOf66Characters",
     [](Lines& l) { l[firstLine(l, isText)] = std::string(66, 'x'); },
     -1,
     "66 characters long"},
    {"ElevenPages", [](Lines& l) { l[firstLine(l, isFooter)] = ""; }, 0, "has 11 pages"},
    {"FooterOutOfOrder",
     [](Lines& l) { l[firstLine(l, isFooter)] = docreader::pageFooter(2); },
     -1,
     "should read \"               Zarnix V3.6 Documentation - Page 1\""},
    {"LastLineNotAFooter",
     [](Lines& l) { std::swap(l[l.size() - 2], l.back()); },
     docreader::textLineCount,
     "last line must be the footer"},
    {"MissingHead",
     [](Lines& l) {
         // The predicate picks one particular head by its opening words; turning it into plain
         // text leaves 30 heads.
         l[firstLine(l, [](const std::string& s) {
             return s.find("/**** STARTING") != std::string::npos;
         })] = "plain";
     },
     0,
     "30 section heads"},
    {"LowerCaseHead",
     [](Lines& l) { l[firstLine(l, isText)] = "/**** Lower Case ****/"; },
     -1,
     "in capitals"},
    {"TooManyLines", [](Lines& l) { l.emplace_back(""); }, 0, "657 lines"},
    {"TooFewLines", [](Lines& l) { l.pop_back(); }, 0, "655 lines"},
    {"Tab", [](Lines& l) { l[firstLine(l, isText)] = "a\tb"; }, -1, "not printable ASCII"},
    {"TextBeforeTheFirstHead",
     [](Lines& l) { std::swap(l[0], l[2]); },
     1,
     "before the first section"},
};

INSTANTIATE_TEST_SUITE_P(ManualLayout, BadManuals, testing::ValuesIn(badManuals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ManualLayout, HeadsHaveTheirOwnForm) {
    EXPECT_TRUE(docreader::isSectionHead("/**** THE HOT KEYS ****/"));
    EXPECT_TRUE(docreader::isSectionHead("        /**** WHAT IS 2 + 2? ****/"));
    // The frame alone is not enough: a head needs a title between its marks.
    EXPECT_FALSE(docreader::isSectionHead("/****  ****/"));
    EXPECT_FALSE(docreader::isSectionHead("/**** HOT KEYS ***/"));
    EXPECT_FALSE(docreader::isSectionHead("/**** Hot keys ****/"));
}

TEST(ManualLayout, RecordsSourceEscapesTextAndAddsTheEmptyRecords) {
    const std::string source = docreader::recordsSource({"say \"hi\" \\ there"});
    EXPECT_NE(source.find(R"(    "say \"hi\" \\ there\n",)"), std::string::npos);
    std::size_t records = 0;
    // The pattern is a written-out backslash, n, quote and comma, which is how a record ends in
    // the generated source. One line goes in and four ends are expected, so three records are
    // added.
    for (auto at = source.find("\\n\","); at != std::string::npos;
         at = source.find("\\n\",", at + 1)) {
        ++records;
    }
    EXPECT_EQ(records, 4u);
}

struct MoveCase {
    int top;
    docreader::Move move;
    int expected;
};

TEST(ViewerMoves, StayWithinTheFirstAndLastScreens) {
    using docreader::Move;
    // A page move is 23 lines: 600 goes to 623 and 25 to 2. The top line is held within 1 to 636,
    // so 620 + 23 = 643 becomes 636.
    const MoveCase cases[] = {
        {1, Move::lineUp, 1},
        {1, Move::lineDown, 2},
        {636, Move::lineDown, 636},
        {635, Move::lineDown, 636},
        {10, Move::pageUp, 1},
        {24, Move::pageUp, 1},
        {25, Move::pageUp, 2},
        {620, Move::pageDown, 636},
        {600, Move::pageDown, 623},
        {300, Move::home, 1},
        {300, Move::end, 636},
        {300, Move::none, 300},
    };
    for (const MoveCase& c : cases) {
        EXPECT_EQ(docreader::movedTop(c.top, c.move), c.expected)
            << "from " << c.top << " move " << static_cast<int>(c.move);
    }
}

} // namespace
