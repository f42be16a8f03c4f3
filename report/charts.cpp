// SPDX-License-Identifier: GPL-3.0-or-later
// Charts drawn as SVG in a viewBox of four units a millimetre; the text
// sizes are in those units (10 units is about 7 points).
#include "report/charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "report/html_text.h"

namespace zarnix::report {

namespace {

// Builds each chart as one string of SVG: svgOpen sets the size, the parts are appended in drawing
// order, later ones on top, and the closing tag ends it. Sizes are given in millimetres and
// positions in units, within an Area that leaves room for labels around the plot. The score and
// week charts scale values into that area, while the fact grid and its key place cells and
// swatches by fixed steps. The score chart needs at least one point and the week chart at least
// one week.
constexpr double unitsPerMm = 4.0;

// Vertical positions grow downwards, so a value is drawn at bottom() minus its height.
struct Area {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double bottom() const { return top + height; }
    double right() const { return left + width; }
};

// One decimal is kept and a bare ".0" dropped to keep the SVG short: 12.0 gives "12", 12.34 gives
// "12.3". A tiny negative value would print as "-0" and becomes "0".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    if (s.size() > 2 && s.ends_with(".0")) {
        s.resize(s.size() - 2);
    }
    return s == "-0" ? "0" : s;
}

// The viewBox is the size times four: 56 mm gives 224 units. The caller must append the closing
// tag.
std::string svgOpen(double widthMm, double heightMm, std::string_view label) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" aria-label=\"" + escaped(label) +
           "\" width=\"" + number(widthMm) + "mm\" height=\"" + number(heightMm) +
           "mm\" viewBox=\"0 0 " + number(widthMm * unitsPerMm) + " " +
           number(heightMm * unitsPerMm) + "\">";
}

std::string line(double x1, double y1, double x2, double y2, std::string_view style) {
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
           "\" y2=\"" + number(y2) + "\" " + std::string(style) + "/>";
}

// The content is escaped, but the style goes in as raw attributes and must be well formed.
std::string text(double x, double y, std::string_view anchor, std::string_view content,
                 std::string_view style = "class=\"tick\"") {
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" +
           std::string(anchor) + "\" " + std::string(style) + ">" + escaped(content) + "</text>";
}

// Round steps of 1, 2 or 5 times a power of ten, about `wanted` of them.
double niceStep(double span, int wanted) {
    const double rough = span / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

std::string horizontalGrid(const Area& plot, double top, double step,
                           const std::function<std::string(double)>& label) {
    std::string out;
    // Half a step is added to the end because repeated adding of a fraction can land just above
    // the top, which would lose the topmost line.
    for (double value = 0; value <= top + step / 2; value += step) {
        const double y = plot.bottom() - value / top * plot.height;
        out +=
            line(plot.left, y, plot.right(), y, value == 0 ? "class=\"axis\"" : "class=\"grid\"");
        out += text(plot.left - 3, y + 3.5, "end", label(value));
    }
    return out;
}

std::string polyline(const std::vector<std::pair<double, double>>& points, std::string_view style) {
    std::string out = "<polyline fill=\"none\" " + std::string(style) + " points=\"";
    for (const auto& [x, y] : points) {
        out += number(x) + "," + number(y) + " ";
    }
    // Each point leaves a blank behind it; the last blank is turned into the closing quote.
    out.back() = '"';
    return out + "/>";
}

// ---- scores -------------------------------------------------------------

double dayValue(const Moment& m) {
    // Noon is half a day on, so games of one day spread out along the axis.
    return m.day + m.second / 86400.0;
}

std::string dayTicks(const Area& plot, double first, double last) {
    std::string out;
    const int firstDay = static_cast<int>(std::floor(first));
    const int lastDay = static_cast<int>(std::floor(last));
    const int span = lastDay - firstDay;
    // Keeps the labels to about four: for games over ten days the span is 10, the step 3, and the
    // labels stand at days 0, 3, 6 and 9.
    const int step = std::max(1, static_cast<int>(std::ceil((span + 1) / 4.0)));
    for (int day = firstDay; day <= lastDay; day += step) {
        const double x = plot.left + (day + 0.5 - first) / (last - first) * plot.width;
        // `last` is the end of the final day, so the loop also meets the day after it, whose
        // middle lies right of the plot and is dropped.
        if (x >= plot.left - 1 && x <= plot.right() + 1) {
            out += line(x, plot.bottom(), x, plot.bottom() + 3, "class=\"axis\"");
            out += text(x, plot.bottom() + 13, "middle", shortDateText(day));
        }
    }
    return out;
}

} // namespace

// The points must be in order of time, because the first and the last one set the ends of the
// axis.
std::string scoreChart(const std::vector<ScorePoint>& points) {
    const double widthMm = 56;
    const double heightMm = 25;
    const Area plot{34, 8, widthMm * unitsPerMm - 42, heightMm * unitsPerMm - 30};
    std::string out = svgOpen(widthMm, heightMm, "scores over time");
    // Starting at 1 keeps the scale above zero when no score is.
    long long best = 1;
    for (const auto& p : points) {
        best = std::max(best, p.score);
    }
    const double step = niceStep(static_cast<double>(best), 4);
    // Rounds up to a whole step: a best score of 730 with step 200 puts the top at 800.
    const double top = std::ceil(static_cast<double>(best) / step) * step;
    out += horizontalGrid(plot, top, step, [](double v) { return number(v); });
    // Whole days from the first game's to the last's, so that a day's games
    // stand within their day.
    const double first = std::floor(dayValue(points.front().time));
    // The added day also keeps the width of the axis from being zero when all games fall on one
    // day.
    const double last = std::floor(dayValue(points.back().time)) + 1;
    out += dayTicks(plot, first, last);
    std::vector<std::pair<double, double>> xy;
    for (const auto& p : points) {
        xy.emplace_back(plot.left + (dayValue(p.time) - first) / (last - first) * plot.width,
                        plot.bottom() -
                            std::max(0.0, static_cast<double>(p.score)) / top * plot.height);
    }
    out += polyline(xy, "class=\"score-line\"");
    // The dots come after the line to lie on top of it, and they alone show a single game.
    for (const auto& [x, y] : xy) {
        out += "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) +
               "\" r=\"2.6\" class=\"score-dot\"/>";
    }
    return out + "</svg>";
}

// ---- weeks --------------------------------------------------------------

namespace {

struct SeriesStyle {
    const char* name;
    const char* colour;
    // The dash pattern tells the lines apart without colour; an empty one draws a solid line.
    const char* dash;
};

// Stands in the order of the operation indexes, which `marker` and the tallies use too.
constexpr std::array<SeriesStyle, operationCount> seriesStyles = {{
    {"+ adding", "#1f5fa8", ""},
    {"- taking away", "#c2571a", "6 3"},
    {"x multiplying", "#2a8a4a", "2 2.5"},
    {"/ dividing", "#7a3d9a", "9 3 2 3"},
}};

// Each operation has a shape of its own, drawn around the point (x, y), so that it can be told
// from the others in grey print too.
std::string marker(std::size_t operation, double x, double y) {
    const std::string colour = seriesStyles[operation].colour;
    const std::string fill = "fill=\"" + colour + "\"";
    switch (operation) {
    case 0:
        return "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"3\" " + fill + "/>";
    case 1:
        return "<rect x=\"" + number(x - 2.8) + "\" y=\"" + number(y - 2.8) +
               "\" width=\"5.6\" height=\"5.6\" " + fill + "/>";
    case 2:
        return "<path d=\"M" + number(x) + " " + number(y - 3.6) + " l3.4 6 h-6.8 z\" " + fill +
               "/>";
    default:
        return "<path d=\"M" + number(x) + " " + number(y - 3.6) +
               " l3.4 3.6 l-3.4 3.6 l-3.4 -3.6 z\" " + fill + "/>";
    }
}

std::string weekSeries(const ChildFigures& child, std::size_t operation, const Area& plot,
                       DayNumber firstWeek, int weeks) {
    std::string out;
    const SeriesStyle& style = seriesStyles[operation];
    std::vector<std::pair<double, double>> run;
    // Ends the current stretch of line. A stretch of one week has no line to draw and shows only
    // its marker.
    const auto flush = [&] {
        if (run.size() > 1) {
            out += polyline(run, "stroke=\"" + std::string(style.colour) +
                                     "\" stroke-width=\"1.6\" stroke-dasharray=\"" + style.dash +
                                     "\"");
        }
        for (const auto& [x, y] : run) {
            out += marker(operation, x, y);
        }
        run.clear();
    };
    for (const auto& [week, tallies] : child.weeks) {
        const Tally& tally = tallies[operation];
        if (tally.tries == 0) {
            flush(); // a week without this operation breaks its line
            continue;
        }
        const int index = (week - firstWeek) / 7;
        // Points stand in the middle of their week: of four weeks, the second is at 1.5 / 4 of the
        // width.
        const double x = plot.left + (index + 0.5) / weeks * plot.width;
        run.emplace_back(x, plot.bottom() - tally.accuracy() * plot.height);
    }
    // The last stretch has no gap after it to end it.
    flush();
    return out;
}

std::string weekLegend(const ChildFigures& child, double x, double y) {
    std::string out;
    for (std::size_t op = 0; op < operationCount; ++op) {
        // One bit for each operation index; those the child has not met get no entry.
        if ((child.operationsMet & (1u << op)) == 0) {
            continue;
        }
        const SeriesStyle& style = seriesStyles[op];
        out += line(x, y, x + 16, y,
                    "stroke=\"" + std::string(style.colour) +
                        "\" stroke-width=\"1.6\" stroke-dasharray=\"" + style.dash + "\"");
        out += marker(op, x + 8, y);
        out += text(x + 20, y + 3.5, "start", style.name, "class=\"legend\"");
        // The width of the text cannot be measured here, so it is estimated at 5.2 units a
        // character: "+ adding", 8 characters long, moves on by 77.6.
        x += 36 + 5.2 * static_cast<double>(std::string_view(style.name).size());
    }
    return out;
}

} // namespace

std::string weeklyAccuracyChart(const ChildFigures& child) {
    const double widthMm = 180;
    const double heightMm = 27;
    const Area plot{30, 16, widthMm * unitsPerMm - 40, heightMm * unitsPerMm - 36};
    std::string out = svgOpen(widthMm, heightMm, "accuracy by operation, week by week");
    out += weekLegend(child, plot.left, 6);
    out += horizontalGrid(plot, 1.0, 0.25, [](double v) { return percentText(v); });
    // The weeks are sorted by their start, so the first and last entries give the range; an empty
    // set would have neither.
    const DayNumber firstWeek = child.weeks.begin()->first;
    const DayNumber lastWeek = child.weeks.rbegin()->first;
    // Both ends count, so a single week gives 1 and the divisions by it hold.
    const int weeks = (lastWeek - firstWeek) / 7 + 1;
    // Rounds up to keep to twelve labels or fewer: 30 weeks give every third one, ten in all.
    const int labelEvery = std::max(1, (weeks + 11) / 12);
    for (int i = 0; i < weeks; i += labelEvery) {
        const double x = plot.left + (i + 0.5) / weeks * plot.width;
        out += line(x, plot.bottom(), x, plot.bottom() + 3, "class=\"axis\"");
        out += text(x, plot.bottom() + 13, "middle", "wk " + shortDateText(firstWeek + 7 * i));
    }
    for (std::size_t op = 0; op < operationCount; ++op) {
        out += weekSeries(child, op, plot, firstWeek, weeks);
    }
    return out + "</svg>";
}

// ---- fact grids ---------------------------------------------------------

namespace {

struct Band {
    double least; // accuracy from
    const char* fill;
    const char* ink;
    const char* label;
};

// From dark to light as accuracy grows, so that in grey print too each
// band has a grey of its own (about 50, 110, 155, 200 and 227 of 255) and
// an untried fact, white, none.
constexpr std::array<Band, 5> bands = {{
    {0.9, "#d8eecb", "#17301a", "90% or more"},
    {0.75, "#b3dc8c", "#17301a", "75 to 89%"},
    {0.5, "#e08e2a", "#2b1700", "50 to 74%"},
    {0.25, "#cc4a26", "#ffffff", "25 to 49%"},
    {0.0, "#7a1420", "#ffffff", "under 25%"},
}};

// Takes the first band whose least value is reached, so the bands must stay in falling order. The
// small allowance keeps an accuracy that rounding put just under a limit in the upper band.
const Band& bandOf(double accuracy) {
    for (const Band& band : bands) {
        if (accuracy >= band.least - 1e-9) {
            return band;
        }
    }
    return bands.back();
}

// Only subtraction has gaps: row 5, column 3 exists, but row 3, column 5 and row 3, column 3 do
// not.
bool cellExists(Operation operation, int row, int column) {
    return operation != Operation::subtract || row > column;
}

// The thin stroke across a cell of a problem that does not exist.
std::string crossOut(double x, double y, double side) {
    return line(x + 2, y + side - 2, x + side - 2, y + 2, "class=\"cross\"");
}

constexpr double cell = 13.5;
constexpr double gridLeft = 14;
constexpr double gridTop = 14;

// The colour comes from the tally, the printed number from `shown`, and the two may count
// different things. A problem that does not exist is tested first, as it would otherwise look like
// an untried one.
std::string gridCell(Operation operation, const Tally& tally, long shown, int row, int column) {
    const double x = gridLeft + (column - 1) * cell;
    const double y = gridTop + (row - 1) * cell;
    const std::string box = "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" +
                            number(cell) + "\" height=\"" + number(cell) + "\" ";
    if (!cellExists(operation, row, column)) {
        return box + "class=\"none\"/>" + crossOut(x, y, cell);
    }
    if (tally.tries == 0) {
        return box + "class=\"untried\"/>";
    }
    const Band& band = bandOf(tally.accuracy());
    return box + "fill=\"" + band.fill + "\" class=\"tried\"/>" +
           text(x + cell / 2, y + cell / 2 + 3.3, "middle", std::to_string(shown),
                "class=\"tries\" fill=\"" + std::string(band.ink) + "\"");
}

} // namespace

std::string factGrid(const ChildFigures& child, Operation operation) {
    // The two extra units keep the outer edge of the last cells inside the picture.
    const double side = gridLeft + gridSize * cell + 2;
    std::string out = svgOpen(side / unitsPerMm, side / unitsPerMm, "fact grid");
    const auto& facts = child.facts[indexOf(operation)];
    for (int i = 1; i <= gridSize; ++i) {
        out += text(gridLeft + (i - 0.5) * cell, gridTop - 4, "middle", std::to_string(i),
                    "class=\"head\"");
        out += text(gridLeft - 3, gridTop + (i - 0.5) * cell + 3.2, "end", std::to_string(i),
                    "class=\"head\"");
    }
    const auto& problems = child.factProblems[indexOf(operation)];
    for (int row = 1; row <= gridSize; ++row) {
        for (int column = 1; column <= gridSize; ++column) {
            // Cells are stored row by row from 0: with 12 columns, row 3, column 4 is at 27.
            const auto k = static_cast<std::size_t>((row - 1) * gridSize + column - 1);
            out +=
                gridCell(operation, facts[k],
                         child.everyAnswerHasProblemId ? problems[k] : facts[k].tries, row, column);
        }
    }
    return out + "</svg>";
}

std::string factGridKey() {
    const double widthMm = 180;
    const double heightMm = 6;
    std::string out = svgOpen(widthMm, heightMm, "key to the fact grids");
    double x = 0;
    // Draws one entry at x and moves x on by the same estimate of text width as the legend, so the
    // order of the calls is the order on the page.
    const auto swatch = [&](std::string_view style, std::string_view label) {
        out += "<rect x=\"" + number(x) + "\" y=\"4\" width=\"14\" height=\"14\" " +
               std::string(style) + "/>";
        // The comparison is with the exact text passed for the last swatch: change both together,
        // or the stroke is lost.
        if (style == "class=\"none\"") {
            out += crossOut(x, 4, 14);
        }
        out += text(x + 18, 15, "start", label, "class=\"legend\"");
        x += 28 + 5.2 * static_cast<double>(label.size());
    };
    // The key is made from the same bands that colour the cells, so a changed limit needs its
    // label changed as well.
    for (const Band& band : bands) {
        swatch("fill=\"" + std::string(band.fill) + "\"", band.label);
    }
    swatch("class=\"untried\"", "not tried");
    swatch("class=\"none\"", "no such problem");
    return out + "</svg>";
}

} // namespace zarnix::report
