// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "problems/explain.h"
#include "tests/explain/explain_fixture.h"

namespace zarnix::testing {
namespace {

// The sentences are those that must be drawn, not the complete text of a lesson; others may appear
// as well.
struct LessonCase {
    const char* name;
    int a;
    const char* op;
    int b;
    int c;
    std::vector<std::string> sentences;
};

void PrintTo(const LessonCase& lesson, std::ostream* out) {
    *out << lesson.name;
}

// The smallest and largest problems test the layout as well as the wording, which changes with the
// count: 1 BOX but 4 BOXES, DIVIDE IT but DIVIDE THEM, THERE IS 1 but THERE ARE 5.
const LessonCase lessonCases[] = {
    {"OneTimesOne",
     1,
     "x",
     1,
     1,
     {"THIS IS A MULTIPLICATION PROBLEM",
      " 1 x 1 MEANS 1 GROUP OF 1",
      "GROUP # 1 HAS 1 BOX",
      "NOW, LET'S COUNT THE BOXES!",
      " 1 x 1 = 1",
      "SO, 1 x 1 = 1"}},
    {"ThreeTimesFour",
     3,
     "x",
     4,
     12,
     {" 3 x 4 MEANS 3 GROUPS OF 4", "GROUP # 2 HAS 4 BOXES", "SO, 3 x 4 = 12"}},
    {"TwelveTimesTwelve",
     12,
     "x",
     12,
     144,
     {" 12 x 12 MEANS 12 GROUPS OF 12", "GROUP # 12 HAS 12 BOXES", "144", "SO, 12 x 12 = 144"}},
    {"OneDividedByOne",
     1,
     "/",
     1,
     1,
     {"THIS IS A DIVISION PROBLEM",
      "YOU START WITH 1 BOX",
      "NOW, DIVIDE IT INTO 1 GROUP",
      "HOW MANY BOXES ARE IN ONE GROUP ?",
      " 1",
      " 1 / 1 = 1"}},
    {"LargestDivision",
     144,
     "/",
     12,
     12,
     {"YOU START WITH 144 BOXES",
      "144",
      "NOW, DIVIDE THEM INTO 12 GROUPS",
      "12",
      " 12",
      " 144 / 12 = 12",
      "  PRESS SPACEBAR  ",
      "   TO  CONTINUE   "}},
    {"TwoMinusOne",
     2,
     "-",
     1,
     1,
     {"THIS IS A SUBTRACTION PROBLEM",
      " 2 - 1 MEANS YOU START WITH 2",
      "NOW YOU MUST TAKE AWAY 1",
      " 2 - 1 = 1",
      "THERE IS 1 LEFT, SO 2 - 1 = 1"}},
    {"LargestSubtraction",
     12,
     "-",
     11,
     1,
     {" 12 - 11 MEANS YOU START WITH 12",
      "NOW YOU MUST TAKE AWAY 11",
      "THERE IS 1 LEFT, SO 12 - 11 = 1"}},
    {"EightMinusThree", 8, "-", 3, 5, {"THERE ARE 5 LEFT, SO 8 - 3 = 5"}},
    {"TwelvePlusTwelve",
     12,
     "+",
     12,
     24,
     {"THIS IS AN ADDITION PROBLEM",
      "FIRST TAKE 12",
      "THEN TAKE 12",
      "NOW ADD THEM TOGETHER",
      "24",
      " 12 + 12 = 24",
      "PRESS SPACEBAR TO CONTINUE"}},
};

// The frame that the explanation leaves around a lesson: rings of colours
// 3, 0, 3 and a colour-0 inside.
void drawLessonFrame(Program& p) {
    // Each box covers all but a one-pixel ring of the box before, so they must go from the outside
    // in. The last one, inset 3, fills the whole inside with 0.
    for (int inset = 0; inset <= 3; ++inset) {
        p.kit.fillBox(inset, inset, 319 - inset, 199 - inset, inset % 2 == 0 ? 3 : 0);
    }
}

// Where the lesson drew over the frame's outer rings, or "" when nowhere.
std::string drawingOutsideTheFrame(const KitState& kit) {
    auto colourAt = [&](int x, int y) { return kit.screen[static_cast<size_t>(y * 320 + x)]; };
    for (int x = 0; x < 320; ++x) {
        for (int y = 0; y < 200; ++y) {
            // The distance to the nearest edge: 0 on the border, 1 on the ring of colour 0 inside
            // it.
            const int ring = std::min(std::min(x, 319 - x), std::min(y, 199 - y));
            // Of the third ring only the top and bottom rows are checked; its sides at x = 2 and x
            // = 317 are left out between them.
            const bool topOrBottom = (y == 2 || y == 197) && x >= 2 && x <= 317;
            if ((ring <= 1 || topOrBottom) && colourAt(x, y) != (ring == 1 ? 0 : 3)) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "";
}

class LessonTest : public ExplainTest, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(LessonTest, SaysItsSentencesAndStaysInsideTheFrame) {
    const LessonCase& lesson = GetParam();
    // Starts with a text that fails the check, so the test cannot pass unless the lesson returned
    // and the frame was examined.
    std::string outside = "not run";
    run(
        "@\"PRESS SPACEBAR\" +50 SPACE\n",
        [&](Program& p) {
            setProblem(p, lesson.a, lesson.op, lesson.b, lesson.c);
            drawLessonFrame(p);
        },
        [&](Program& p) {
            // The operation is taken from the problem variables set above, so one test body serves
            // all four kinds of lesson.
            explainOperation(p);
            outside = drawingOutsideTheFrame(p.kit.state());
        });
    for (const std::string& sentence : lesson.sentences) {
        EXPECT_TRUE(drewExactly(sentence)) << sentence;
    }
    EXPECT_EQ(outside, "");
    // The key is pressed only after its prompt was drawn, so a time above 0 also shows that the
    // lesson got as far as asking for it.
    EXPECT_GT(keyTime("SPACE"), 0);
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonTest, ::testing::ValuesIn(lessonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplainTest, OneBoxIsCountedWithTheLongestPause) {
    run(
        "@\"PRESS SPACEBAR\" +50 SPACE\n",
        [](Program& p) { setProblem(p, 1, "x", 1, 1); },
        explainMultiplication);
    // The count of the only box shows 72 hundredths before the totals come.
    const auto texts = linesOf("text");
    long counted = -1;
    long solved = -1;
    for (const Event& line : texts) {
        // Only the first "  1" counts, as the moment the box is counted; a later one must not move
        // the start of the measurement.
        if (line.fields.back() == "  1" && counted < 0) {
            counted = line.time;
        }
        if (line.fields.back() == " 1 x 1 = 1") {
            solved = line.time;
        }
    }
    // 72 for the pause after the count and another 100 before the equation appears.
    EXPECT_EQ(solved - counted, 72 + 100);
}

TEST_F(ExplainTest, SpaceBarEndsTheClosingShowsAndSStillSwitchesTheSound) {
    bool soundAfter = true;
    run(
        "@\"PRESS SPACEBAR\" +50 S\n+100 SPACE\n",
        [](Program& p) { setProblem(p, 3, "+", 2, 5); },
        [&](Program& p) {
            explainAddition(p);
            soundAfter = p.config.soundOn;
        });
    EXPECT_FALSE(soundAfter);
    // Returning within 10 hundredths of the key means the show is broken off, not played to its
    // end.
    EXPECT_LE(returnedAt - keyTime("SPACE"), 10);
}

// 12 - 11: eleven arrows, each 2 pixels above the one before, all of them
// below the arrowheads and above the stem (the whole drawing has slid 48
// pixels down with the boxes by the end).
TEST_F(ExplainTest, TheArrowsOfTheLargestSubtractionStayBetweenStemAndBoxes) {
    std::vector<int> stem;
    std::vector<int> arrowLines;
    run(
        "@\"LEFT, SO\" +50 SPACE\n",
        [](Program& p) { setProblem(p, 12, "-", 11, 1); },
        [&](Program& p) {
            explainSubtraction(p);
            for (int y = 100; y < 200; ++y) {
                // Column 13 runs through the stem and column 20 through the arrows' lines, so each
                // scan lists the rows of one part from top to bottom.
                if (p.kit.pointColour(13, y) == 3) {
                    stem.push_back(y);
                }
                if (p.kit.pointColour(20, y) == 3) {
                    arrowLines.push_back(y);
                }
            }
        });
    const int slide = 48;
    std::vector<int> expectedStem;
    // The stem reaches from the highest arrow, 126 - 22 = 104, to 131; with the slide that is rows
    // 152 to 179.
    for (int y = 126 - 2 * 11; y <= 131; ++y) {
        expectedStem.push_back(y + slide);
    }
    std::vector<int> expectedLines;
    // Counts down so that the rows rise as in the scan: 152, 154 and so on to 172. The line at the
    // stem's foot, row 179, comes last, and any further pixel of colour 3 in that column would
    // break the equality.
    for (int g = 11; g >= 1; --g) {
        expectedLines.push_back(126 - 2 * g + slide);
    }
    expectedLines.push_back(131 + slide);
    EXPECT_EQ(stem, expectedStem);
    EXPECT_EQ(arrowLines, expectedLines);
}

} // namespace
} // namespace zarnix::testing
