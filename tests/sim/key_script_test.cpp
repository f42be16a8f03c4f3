// SPDX-License-Identifier: GPL-3.0-or-later
// Reading key scripts: the three forms of a line, key names, strings,
// comments, and errors that name the line.
#include "platform/key_names.h"
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

namespace zarnix::sim {
namespace {

// Feeds small scripts to parseKeyScript and checks the ScriptLine entries it returns: how a line
// starts, its time in hundredths, its keys and its line number, or the ScriptError for a bad line.
// One test also goes from name to key with keyFromName and back with keyToken. A key is a string,
// either one character or, for keys such as F1 and ALT-A, a zero character followed by a scan
// code. ext builds the second form from std::string(1, '\0'), because a plain "\0" literal would
// turn into an empty string.
std::string ext(int scanCode) {
    return std::string(1, '\0') + static_cast<char>(scanCode);
}

using Keys = std::vector<std::string>;

TEST(KeyScript, TheThreeFormsOfALine) {
    const auto lines = parseKeyScript("# a comment\n"
                                      "\n"
                                      "100 q\n"
                                      "+25 ENTER   # trailing comment\n"
                                      "@\"PRESS SPACEBAR\" SPACE\n"
                                      "@\"NAME?\" +50 \"ann\" ENTER\r\n");
    // Six source lines give four entries, as the comment and the blank line yield none. The check
    // is an ASSERT because the indexing below needs all four.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].start, ScriptLine::Start::AtTime);
    EXPECT_EQ(lines[0].hundredths, 100);
    EXPECT_EQ(lines[0].keys, Keys{"q"});
    EXPECT_EQ(lines[0].lineNumber, 3);
    EXPECT_EQ(lines[1].start, ScriptLine::Start::AfterPrevious);
    EXPECT_EQ(lines[1].hundredths, 25);
    EXPECT_EQ(lines[1].keys, Keys{"\r"});
    EXPECT_EQ(lines[2].start, ScriptLine::Start::OnText);
    EXPECT_EQ(lines[2].text, "PRESS SPACEBAR");
    EXPECT_EQ(lines[2].hundredths, 0);
    EXPECT_EQ(lines[2].keys, Keys{" "});
    EXPECT_EQ(lines[3].start, ScriptLine::Start::OnText);
    EXPECT_EQ(lines[3].text, "NAME?");
    // A delay after the awaited text lands in the same field as a time; without one it is 0, as in
    // the entry before.
    EXPECT_EQ(lines[3].hundredths, 50);
    // The one "\r" comes from ENTER; the carriage return that ends the source line adds no key.
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(lines[3].keys, (Keys{"a", "n", "n", "\r"}));
    EXPECT_EQ(lines[3].lineNumber, 6);
}

TEST(KeyScript, ACommentMayFollowATokenWithoutABlank) {
    const auto lines = parseKeyScript("10 q#quit\n"
                                      "+5#only a delay\n"
                                      "@\"SCORE #1\"#the # inside the quotes is text\n"
                                      "20 \"#\" ENTER# typed\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].keys, Keys{"q"});
    EXPECT_EQ(lines[1].start, ScriptLine::Start::AfterPrevious);
    EXPECT_EQ(lines[1].hundredths, 5);
    // A delay with no keys is a complete line and still gets its entry.
    EXPECT_TRUE(lines[1].keys.empty());
    EXPECT_EQ(lines[2].text, "SCORE #1");
    EXPECT_TRUE(lines[2].keys.empty());
    EXPECT_EQ(lines[3].keys, (Keys{"#", "\r"}));
}

TEST(KeyScript, EveryKeyName) {
    // clang-format off
    const std::pair<const char*, std::string> names[] = {
        {"SPACE", " "},
        {"ENTER", "\r"},
        {"ESC", "\x1b"},
        {"BKSP", "\b"},
        {"TAB", "\t"},
        {"UP", ext(72)},
        {"DOWN", ext(80)},
        {"LEFT", ext(75)},
        {"RIGHT", ext(77)},
        {"HOME", ext(71)},
        {"END", ext(79)},
        {"PGUP", ext(73)},
        {"PGDN", ext(81)},
        {"F1", ext(59)},
        {"ALT-A", ext(30)},
        {"ALT-D", ext(32)},
        {"ALT-J", ext(36)},
        {"ALT-V", ext(47)},
        {"ALT-Q", ext(16)},
        {"ALT-Z", ext(44)},
        {"ALT-M", ext(50)},
        {"ALT-1", ext(120)},
        {"ALT-5", ext(124)},
        {"ALT-6", ext(125)},
        {"ALT-9", ext(128)},
        {"ALT-0", ext(129)},
        {"enter", "\r"},
        {"alt-d", ext(32)},
        {"q", "q"},
        {"Q", "Q"},
        {"!", "!"},
        {"5", "5"},
        {"=", "="},
        {"+", "+"},
        {"@", "@"},
        {"\\", "\\"},
    };
    // clang-format on
    for (const auto& [name, key] : names) {
        // Time 0 supplies the start a line needs, so "+" and "@" stand in key position here and
        // mean themselves. The text has no final line break, so the last line must parse without
        // one.
        const auto lines = parseKeyScript(std::string("0 ") + name);
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0].keys, Keys{key}) << name;
    }
}

TEST(KeyScript, LogTokensNameTheKeysAsScriptsDo) {
    for (const char* name : {"SPACE", "ENTER", "ESC",   "BKSP",  "TAB",  "UP", "DOWN",  "LEFT",
                             "RIGHT", "HOME",  "END",   "PGUP",  "PGDN", "F1", "ALT-A", "ALT-P",
                             "ALT-Z", "ALT-0", "ALT-1", "ALT-9", "q",    "Q",  "!",     "="}) {
        // The result of keyFromName is dereferenced unchecked, so the list may hold only known
        // names. Names are in capitals because keyToken gives them back that way, while q and Q
        // stay distinct.
        EXPECT_EQ(keyToken(*keyFromName(name)), name);
    }
    EXPECT_EQ(keyToken(ext(99)), ext(99)); // no name: the key itself
    EXPECT_EQ(keyToken("\x07"), "\x07");
}

TEST(KeyScript, StringsTypeTheirCharacters) {
    const auto lines = parseKeyScript("0 \"a b#c\" \"say \\\"hi\\\"\" \"C:\\\\X\" \"\" \"\\n\"");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].keys,
              (Keys{"a",
                    " ",
                    "b",
                    "#",
                    "c",
                    "s",
                    "a",
                    "y",
                    " ",
                    "\"",
                    "h",
                    "i",
                    "\"",
                    "C",
                    ":",
                    "\\",
                    "X",
                    "\\",
                    "n"}));
}

TEST(KeyScript, AQuotedStringStartingWithAnAtOnlyTypesIt) {
    const auto lines = parseKeyScript("+100 \"@A\"\n5 \"@\" q\n@\"X\" \"@@\"\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].start, ScriptLine::Start::AfterPrevious);
    EXPECT_EQ(lines[0].keys, (Keys{"@", "A"}));
    EXPECT_EQ(lines[1].keys, (Keys{"@", "q"}));
    EXPECT_EQ(lines[2].start, ScriptLine::Start::OnText);
    EXPECT_EQ(lines[2].text, "X");
    EXPECT_EQ(lines[2].keys, (Keys{"@", "@"}));
    EXPECT_THROW(parseKeyScript("\"@A\" q\n"), ScriptError); // a string is no start
}

TEST(KeyScript, LinesWithoutKeysOnlyKeepTime) {
    const auto lines = parseKeyScript("@\"GAME OVER\"\n+100 ESC\n");
    // The wait without keys keeps its place in the list, so the +100 line has a previous line to
    // count from.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].keys.empty());
    EXPECT_EQ(lines[1].keys, Keys{"\x1b"});
}

TEST(KeyScript, BadLinesAreNamedByNumber) {
    // Each text is paired with a word its message must contain. A second +5 is reported as an
    // unknown key, since a line takes one delay at most.
    const std::pair<const char*, const char*> bad[] = {
        {"FOO q", "start"},
        {"10 ENTRE", "unknown key"},
        {"10 \"open", "closing quote"},
        {"+x q", "delay"},
        {"-5 q", "start"},
        {"10 q\"a\"", "blank"},
        {"@\"\" q", "empty"},
        {"10 @\"X\" q", "open the line"},
        {"@\"A\" +5 +5 q", "unknown key"},
        {"10 ALT-!", "unknown key"},
        {"10 é", "unknown key"},
        {"@X q", "start"},
    };
    for (const auto& [text, why] : bad) {
        try {
            parseKeyScript(std::string("# first\n0 q\n") + text + "\n5 q\n");
            // Reached only when nothing was thrown; without it an accepted bad line would pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.lineNumber, 3) << text;
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos)
                << text << ": " << e.what();
        }
    }
}

} // namespace
} // namespace zarnix::sim
