// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_page.h"

#include <array>

#include "report/charts.h"
#include "report/html_text.h"
#include "report/report_style.h"

namespace zarnix::report {

namespace {

// Builds the teacher's report as one string of HTML. reportPage writes the head and the style
// sheet, then the class section, then a section for each child; the helpers return pieces of
// markup that their callers join in page order. All figures arrive through ClassFigures and
// ChildFigures, and nothing is kept from one call to the next. Names of children and folders are
// escaped where they are joined in, while cell, tile and notice take finished markup and put it in
// as it stands.
constexpr long leastTriesOfAFact = 3;
constexpr std::size_t factsListed = 6;
// About a millimetre a point in a chart 56 mm wide.
constexpr std::size_t pointsInAScoreChart = 60;

// Indexed by the value of an Operation: factGrids casts the same index for the grid itself, so the
// order here and in gridReading must be that of the enumeration.
constexpr std::array<std::string_view, operationCount> operationTitles = {
    "+ Adding", "- Taking away", "x Multiplying", "/ Dividing"};
constexpr std::array<std::string_view, operationCount> gridReading = {
    "first number down, second across", "first down, taken away across",
    "first number down, second across", "divisor down, answer across"};

// Stands for a figure that does not exist. It is markup, so it must not go through escaped on its
// way into a cell or tile.
const std::string dash = "<span class=\"none\">&#8211;</span>";

std::string cell(const std::string& content, bool numeric = true) {
    return numeric ? "<td class=\"num\">" + content + "</td>" : "<td>" + content + "</td>";
}

// Tests firstDay alone and then reads lastDay, so it counts on the two being set together.
std::string period(const ClassFigures& figures) {
    if (!figures.firstDay) {
        return "no games or answers";
    }
    if (*figures.firstDay == *figures.lastDay) {
        return longDateText(*figures.firstDay);
    }
    return longDateText(*figures.firstDay) + " to " + longDateText(*figures.lastDay);
}

std::string folderList(const ClassFigures& figures) {
    std::string out;
    for (const auto& folder : figures.folders) {
        out +=
            (out.empty() ? "" : ", ") + std::string("<code>") + escaped(folder.folder) + "</code>";
    }
    return out;
}

// Without tries there is no share to work out, so accuracy() is not asked and the dash is shown.
std::string accuracyText(const Tally& tally) {
    return tally.tries == 0 ? dash : percentText(tally.accuracy());
}

std::string secondsText(const ChildFigures& child) {
    return child.answers.tries == 0 ? dash : oneDecimal(child.medianSeconds()) + " s";
}

// Zero is taken to mean that there is no such number, and shows as the dash.
std::string highestText(const ChildFigures& child) {
    return child.highestNumber == 0 ? dash : std::to_string(child.highestNumber);
}

// The test asks whether there is a score, not what it is, so a best score of 0 shows as "0" and
// not as the dash.
std::string bestText(const ChildFigures& child, std::size_t game) {
    return child.bestScore[game] ? std::to_string(*child.bestScore[game]) : dash;
}

// ---- the class ------------------------------------------------------------

std::string classRow(const ChildFigures& c) {
    // The cells must keep the order of the headings in classTable. The last columns run over the
    // game index here and over gameNames there, so both must agree in number and order.
    std::string row = "<tr><td class=\"name\">" + escaped(c.name) + "</td>" +
                      cell(std::to_string(c.days.size())) + cell(std::to_string(c.answers.tries)) +
                      cell(accuracyText(c.answers)) + cell(secondsText(c)) + cell(highestText(c));
    for (std::size_t g = 0; g < gameCount; ++g) {
        row += cell(bestText(c, g));
    }
    return row + "</tr>\n";
}

std::string classTable(const ClassFigures& figures) {
    std::string out = "<table class=\"class\" id=\"class-table\">\n<thead><tr><th>Child</th>"
                      "<th class=\"num\">Days played</th><th class=\"num\">Problems answered</th>"
                      "<th class=\"num\">Accuracy</th><th class=\"num\">Median time</th>"
                      "<th class=\"num\">Highest number</th>";
    for (const auto name : gameNames) {
        out += "<th class=\"num\">Best " + std::string(name) + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    for (const auto& child : figures.children) {
        out += classRow(child);
    }
    return out + "</tbody>\n</table>\n";
}

std::string notice(const std::string& text) {
    return "<p class=\"notice\">" + text + "</p>\n";
}

// folderName arrives as finished markup and is not escaped again; the problem text is plain and
// is. An empty problem gives an empty string, so the caller adds the result without asking first.
std::string fileProblem(const std::string& folderName, std::string_view file, std::string_view held,
                        const std::string& problem) {
    return problem.empty() ? ""
                           : notice(std::string(file) + " in " + folderName +
                                    " could not be read: " + escaped(problem) + ". Its " +
                                    std::string(held) + " are not in this report.");
}

std::string folderNotices(const ClassFigures& figures) {
    std::string out;
    for (const auto& folder : figures.folders) {
        const std::string name = "<code>" + escaped(folder.folder) + "</code>";
        out += fileProblem(name, "ZARNIX.CSV", "answers", folder.answerRecordProblem);
        out += fileProblem(name, "ZARNIX.DAT", "games", folder.gameLogProblem);
        // At most one of these three notices is written for a folder. A folder that was read
        // already is asked for first, and whether it has the two files is then not looked at. A
        // folder with ZARNIX.CSV but without ZARNIX.DAT gets none of the three.
        if (folder.readAlready) {
            out += notice(name + " holds the same files as a folder named before it; they "
                                 "are counted once.");
        } else if (!folder.hasAnswerRecord && !folder.hasGameLog) {
            out += notice("Nothing was found in " + name +
                          ": it holds neither ZARNIX.CSV nor ZARNIX.DAT. The games keep both "
                          "when they are started with <b>/D</b> (from the desktop menu: \"Play "
                          "and keep the teacher's records\").");
        } else if (!folder.hasAnswerRecord) {
            out += notice(name +
                          " has only the game log ZARNIX.DAT, so its children have score charts "
                          "but no answers to count. The answer record ZARNIX.CSV needs the "
                          "games to be started with <b>/D</b>.");
        }
    }
    return out;
}

std::string childNotices(const ClassFigures& figures) {
    std::string out;
    for (const auto& player : figures.playersNotFound) {
        out += notice("No child named <b>" + escaped(player) +
                      "</b> played in these folders in this time.");
    }
    if (figures.childrenLeftOut > 0) {
        // The count picks the words: 1 gives "1 more child played but is left out", 3 gives "3
        // more children played but are left out".
        const long n = figures.childrenLeftOut;
        out += notice(std::to_string(n) + (n == 1 ? " more child" : " more children") +
                      " played but " + (n == 1 ? "is" : "are") +
                      " left out: one report holds the first " + std::to_string(mostChildren) +
                      " children by name. Make reports of fewer children at a time, with "
                      "<code>--player NAME</code> for each child, one classroom folder at a "
                      "time, or <code>--from</code> and <code>--to</code> for a shorter time.");
    }
    return out;
}

// `count` is the number of all lines left out, while `first` holds the ones to be listed, which
// may be fewer. The heading therefore gives `count`, and the rest is told in a closing sentence.
std::string skippedList(const SkippedLines& skipped) {
    if (skipped.count == 0) {
        return "";
    }
    std::string out = "<h3>Lines left out</h3>\n<p id=\"skipped-count\">" +
                      std::to_string(skipped.count) +
                      (skipped.count == 1 ? " line was" : " lines were") +
                      " damaged or not of these files, and left out of the report:</p>\n"
                      "<ol class=\"skipped\" id=\"skipped\">\n";
    for (const auto& line : skipped.first) {
        out += "<li><code>" + escaped(line.file) + ":" + std::to_string(line.line) +
               "</code> &#8212; " + escaped(line.reason) + "</li>\n";
    }
    out += "</ol>\n";
    // The size is cast to long so that the comparison and the difference are signed like `count`.
    // With a count of 45 and 20 lines listed, the page adds "and 25 more."
    if (skipped.count > static_cast<long>(skipped.first.size())) {
        out += "<p>and " + std::to_string(skipped.count - static_cast<long>(skipped.first.size())) +
               " more.</p>\n";
    }
    return out;
}

std::string classSection(const ClassFigures& figures, DayNumber madeOn) {
    std::string out = "<section class=\"class\">\n<header class=\"report\"><h1>Zarnix teacher's "
                      "report</h1>\n<p class=\"sub\">" +
                      period(figures) + " &#183; made on " + longDateText(madeOn) + " from " +
                      folderList(figures) + "</p></header>\n";
    // The notices and the skipped lines are written whether or not there are children, so a report
    // without a class table can still tell which files were missing or unreadable.
    out += folderNotices(figures);
    out += childNotices(figures);
    out += "<h3>The class</h3>\n";
    if (figures.children.empty()) {
        out += "<p>No child played in this time.</p>\n";
    } else {
        out += classTable(figures);
        out += "<p class=\"sub\">Accuracy is the share of answers that were right; the median "
               "time is the middle one of the times taken to answer. Best scores come from "
               "the game log.</p>\n";
    }
    out += skippedList(figures.skipped);
    return out + "</section>\n";
}

// ---- a child --------------------------------------------------------------

std::string tile(const std::string& value, std::string_view label) {
    return "<div class=\"tile\"><b>" + value + "</b><span>" + std::string(label) + "</span></div>";
}

std::string childTiles(const ChildFigures& c) {
    std::string out = "<div class=\"tiles\">" + tile(std::to_string(c.days.size()), "days played") +
                      tile(std::to_string(c.answers.tries), "problems answered") +
                      tile(accuracyText(c.answers), "accuracy") +
                      tile(secondsText(c), "median time") + tile(highestText(c), "highest number");
    for (std::size_t g = 0; g < gameCount; ++g) {
        out += tile(bestText(c, g), "best " + std::string(gameNames[g]));
    }
    return out + "</div>\n";
}

// Completes a caption when the drawn points stand for days or weeks. For any other span the
// caption is the number of games alone.
std::string spanText(ScoreSpan span) {
    switch (span) {
    case ScoreSpan::day:
        return ", the best of each day";
    case ScoreSpan::week:
        return ", the best of each week";
    default:
        return "";
    }
}

std::string scoreCharts(const ChildFigures& c) {
    std::string out = "<h3>Scores over time</h3>\n";
    std::string charts;
    for (std::size_t g = 0; g < gameCount; ++g) {
        if (!c.scores[g].empty()) {
            // Counted before scoresToDraw thins the series, so the caption gives the games played
            // and not the points drawn: 200 games may stand under a chart with a point for each
            // day.
            const std::size_t games = c.scores[g].size();
            const ScoreSeries drawn = scoresToDraw(c.scores[g], pointsInAScoreChart);
            charts += "<figure><h4>" + std::string(gameNames[g]) + "</h4>" +
                      scoreChart(drawn.points) + "<figcaption>" + std::to_string(games) +
                      (games == 1 ? " game" : " games") + spanText(drawn.span) +
                      "</figcaption></figure>";
        }
    }
    // The charts are gathered apart from the heading so that an empty string here means that no
    // game had a score.
    if (charts.empty()) {
        return out + "<p class=\"none\">No finished game with a score in the game log.</p>\n";
    }
    return out + "<div class=\"charts\">" + charts + "</div>\n";
}

std::string noAnswers() {
    return "<p class=\"notice\">No answers of this child are recorded. The answer record "
           "ZARNIX.CSV needs the games to be started with <b>/D</b>.</p>\n";
}

std::string factGrids(const ChildFigures& c) {
    // The number in a grid square counts different things depending on whether every answer has a
    // problem id, so the heading has to change with it.
    const std::string counted = c.everyAnswerHasProblemId
                                    ? "its number how many problems of it were drawn"
                                    : "its number how many answers it got";
    std::string out = "<h3>Fact grids <small>the colour of a fact is how often it was right, " +
                      counted + "</small></h3>\n<div class=\"grids\">";
    for (std::size_t op = 0; op < operationCount; ++op) {
        const auto operation = static_cast<Operation>(op);
        // Bit `op` of operationsMet tells whether the child met that operation. A value of 5,
        // binary 101, draws the grids of index 0 and 2, adding and multiplying, and passes over
        // the other two.
        if ((c.operationsMet & (1u << op)) == 0) {
            continue;
        }
        out += "<figure><h4>" + std::string(operationTitles[op]) + "</h4>" +
               factGrid(c, operation) + "<figcaption>" + std::string(gridReading[op]) +
               "</figcaption></figure>";
    }
    return out + "</div>\n" + factGridKey();
}

// Unlike accuracyText this has no dash for a fact without tries, so it counts on being given facts
// that were tried.
std::string factRows(const std::vector<Fact>& facts) {
    std::string out;
    for (const auto& f : facts) {
        out += "<tr>" + cell(factEquation(f.operation, f.row, f.column), false) +
               cell(std::to_string(f.tally.right) + " of " + std::to_string(f.tally.tries)) +
               cell(percentText(f.tally.accuracy())) +
               cell(oneDecimal(f.tally.meanSeconds()) + " s") + "</tr>\n";
    }
    return out;
}

// With no facts the sentence `whenNone` takes the place of the table, and the page then has no
// element with this id.
std::string factTable(const std::string& id, const std::vector<Fact>& facts,
                      std::string_view whenNone) {
    if (facts.empty()) {
        return "<p class=\"none\">" + std::string(whenNone) + "</p>";
    }
    return "<table class=\"lists\" id=\"" + id +
           "\"><thead><tr><th>Fact</th><th class=\"num\">Right</th><th "
           "class=\"num\">Accuracy</th><th class=\"num\">Mean time</th></tr></thead><tbody>\n" +
           factRows(facts) + "</tbody></table>";
}

// The index makes the table ids differ from child to child: the first child has "practise-1" and
// "slowest-1". The words "three times or more" are written out and do not follow
// leastTriesOfAFact, so a change of that constant needs a change of these texts.
std::string factLists(const ChildFigures& c, std::size_t index) {
    const std::string number = "-" + std::to_string(index + 1);
    return "<div class=\"pair\"><div><h3>Facts to practise next <small>tried three times or "
           "more</small></h3>" +
           factTable("practise" + number, factsToPractise(c, leastTriesOfAFact, factsListed),
                     "No fact tried three times or more is answered wrong or slowly now.") +
           "</div><div><h3>Slowest facts <small>tried three times or more</small></h3>" +
           factTable("slowest" + number, slowestFacts(c, leastTriesOfAFact, factsListed),
                     "No fact was tried three times or more yet.") +
           "</div></div>\n";
}

// ---- the practise list, a week ago and now ------------------------------

constexpr int daysInAWeek = 7;

std::string leftThePractiseList(const ChildFigures& c, DayNumber weekBefore) {
    const std::vector<Fact> left = factsLeftThePractiseList(c, weekBefore);
    std::string out = "<p class=\"left-practise\"><b>Left the practise list since " +
                      longDateText(weekBefore) + ":</b> ";
    if (left.empty()) {
        return out + "<span class=\"none\">none</span>.</p>\n";
    }
    for (std::size_t k = 0; k < left.size(); ++k) {
        out += (k == 0 ? "" : ", ") + factEquation(left[k].operation, left[k].row, left[k].column);
    }
    // The sentence follows the constant that sets the length of the run: 2 reads "twice", while 3
    // would read "3 times".
    const int run = answers::knownAfterQuickRun;
    return out + ". Each was answered right and quickly " +
           (run == 2 ? std::string("twice") : std::to_string(run) + " times") + " in a row.</p>\n";
}

// Takes the first and the last element as the earliest and the latest day, so it counts on `days`
// being in rising order.
std::string daysText(const ChildFigures& c) {
    if (c.days.empty()) {
        return "";
    }
    const DayNumber first = *c.days.begin();
    const DayNumber last = *c.days.rbegin();
    return first == last ? longDateText(first) : longDateText(first) + " to " + longDateText(last);
}

std::string childSection(const ChildFigures& c, std::size_t index, DayNumber weekBefore) {
    std::string out = "<section class=\"child\">\n<header class=\"report\"><h2>" + escaped(c.name) +
                      "</h2><p class=\"sub\">" + daysText(c) + "</p>" + childTiles(c) +
                      "</header>\n";
    out += scoreCharts(c);
    // A child known from the game log alone has scores but no answers. The section is closed here,
    // since the weekly chart, the grids and the fact lists are all drawn from answers.
    if (c.answers.tries == 0) {
        return out + noAnswers() + "</section>\n";
    }
    out += "<h3>Accuracy by operation, week by week</h3>\n" + weeklyAccuracyChart(c);
    out += factGrids(c);
    out += factLists(c, index);
    out += leftThePractiseList(c, weekBefore);
    return out + "</section>\n";
}

} // namespace

std::string reportPage(const ClassFigures& figures, DayNumber madeOn) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>Zarnix teacher's report</title>\n<style>";
    page += reportStyle;
    page += "</style>\n</head>\n<body>\n";
    page += classSection(figures, madeOn);
    // Counted back from the last day in the figures, not from the day of making, so a report made
    // much later of the same records names the same week. A last day of 2026-12-21 gives
    // 2026-12-14; when there is no last day, madeOn takes its place.
    const DayNumber weekBefore = figures.lastDay.value_or(madeOn) - daysInAWeek;
    for (std::size_t i = 0; i < figures.children.size(); ++i) {
        page += childSection(figures.children[i], i, weekBefore);
    }
    return page + "</body>\n</html>\n";
}

} // namespace zarnix::report
