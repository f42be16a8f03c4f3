// SPDX-License-Identifier: GPL-3.0-or-later
// FONT3, the large font of the car robot's praise words: bold, rounded
// capitals, digits and ! * + -, 37 rows high and of their own widths.
//
// Each glyph is designed as pen strokes (straight lines and elliptic arcs)
// in a unit box, u running from the left of the ink to its right and v from
// the cap line down to the baseline; a round pen traces them at the glyph's
// size. All glyphs together fill at most the 800 columns of the strip.
#include "assets/fonts/font_strip.h"
#include "assets/fonts/fonts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zarnix::assets {
namespace {

// Draws a font from geometric strokes rather than pixel maps. largeGlyphs lists the strokes in
// unit coordinates; GlyphOutline scales them to a glyph's size and breaks the arcs into short
// segments. A pixel is set when its centre lies within penRadius of a segment. makeLargeFont feeds
// these tests to a StripBuilder, which needs the glyphs in rising order of code.
constexpr int fontHeight = 37;
constexpr int capLine = 2;   // first row of ink
constexpr int baseLine = 34; // last row of ink
constexpr int leftBearing = 1;
constexpr int rightBearing = 2;
// In pixels and the same for every glyph, so strokes are 6.4 thick whatever the width.
// GlyphOutline moves the strokes inward by this much to keep the ink within its bounds.
constexpr double penRadius = 3.2;

// Coordinates and radii are fractions of the box, and the two directions scale separately, so
// equal radii seldom give a circle: the ring of 'O' has half-axes of 6.8 and 13.3 pixels.
struct Stroke {
    bool arc;
    // Line: from (a, b) to (c, d). Arc: centre (a, b), radii (c, d), from
    // angle e to angle f in degrees, counter-clockwise positive, 0 at the right.
    double a, b, c, d, e = 0, f = 0;
};

Stroke line(double u0, double v0, double u1, double v1) {
    return {false, u0, v0, u1, v1};
}
// A segment of no length, which the round pen turns into a disc.
Stroke dot(double u, double v) {
    return line(u, v, u, v);
}
// `from` may be larger than `to`, and the arc then runs clockwise: 90 to -90 goes from the top
// through the right to the bottom, as in the bowls of 'B'. 42 to 318 passes the left side and
// leaves the gap of 'C' at the right.
Stroke arc(double cu, double cv, double ru, double rv, double from, double to) {
    return {true, cu, cv, ru, rv, from, to};
}

// `width` is the whole advance, with both bearings; the strokes share what remains after the
// bearings and the pen are taken off.
struct LargeGlyph {
    int code;
    int width;
    std::vector<Stroke> strokes;
};

// The list must stay in rising order of code, or addGlyph throws. The widths add up to 798 of the
// strip's 800 columns, so widening a glyph by more than 2 means narrowing another or enlarging the
// strip in makeLargeFont.
std::vector<LargeGlyph> largeGlyphs() {
    const Stroke ring = arc(0.5, 0.5, 0.5, 0.5, 0, 360);
    return {
        {'!', 9, {line(0.5, 0, 0.5, 0.66), dot(0.5, 1)}},
        {'*', 18, {line(0.5, 0.1, 0.5, 0.6), line(0, 0.22, 1, 0.48), line(0, 0.48, 1, 0.22)}},
        {'+', 18, {line(0.5, 0.3, 0.5, 0.7), line(0, 0.5, 1, 0.5)}},
        {'-', 14, {line(0, 0.5, 1, 0.5)}},
        {'0', 18, {ring}},
        {'1', 18, {line(0.55, 0, 0.55, 1), line(0.55, 0, 0.1, 0.22), line(0.1, 1, 1, 1)}},
        {'2', 18, {arc(0.5, 0.27, 0.5, 0.27, 165, -35), line(0.91, 0.43, 0, 1), line(0, 1, 1, 1)}},
        {'3',
         18,
         {arc(0.5, 0.25, 0.47, 0.25, 155, -90), arc(0.5, 0.75, 0.5, 0.25, 90, -155),
          line(0.3, 0.5, 0.5, 0.5)}},
        {'4', 18, {line(0.72, 1, 0.72, 0), line(0.72, 0, 0, 0.7), line(0, 0.7, 1, 0.7)}},
        {'5',
         18,
         {line(1, 0, 0.08, 0), line(0.08, 0, 0.04, 0.46), arc(0.48, 0.68, 0.52, 0.32, 140, -145)}},
        {'6', 18, {arc(0.5, 0.68, 0.5, 0.32, 0, 360), arc(0.95, 0.68, 0.95, 0.68, 180, 100)}},
        {'7', 18, {line(0, 0, 1, 0), line(1, 0, 0.3, 1)}},
        {'8', 18, {arc(0.5, 0.25, 0.42, 0.25, 0, 360), arc(0.5, 0.75, 0.5, 0.25, 0, 360)}},
        {'9', 18, {arc(0.5, 0.32, 0.5, 0.32, 0, 360), arc(0.05, 0.32, 0.95, 0.68, 0, -80)}},
        {'A', 23, {line(0, 1, 0.5, 0), line(0.5, 0, 1, 1), line(0.2, 0.66, 0.8, 0.66)}},
        {'B',
         21,
         {line(0, 0, 0, 1), line(0, 0, 0.52, 0), arc(0.52, 0.25, 0.4, 0.25, 90, -90),
          line(0, 0.5, 0.55, 0.5), line(0, 1, 0.55, 1), arc(0.55, 0.75, 0.45, 0.25, 90, -90)}},
        {'C', 21, {arc(0.5, 0.5, 0.5, 0.5, 42, 318)}},
        {'D',
         22,
         {line(0, 0, 0, 1), line(0, 0, 0.4, 0), line(0, 1, 0.4, 1),
          arc(0.4, 0.5, 0.6, 0.5, 90, -90)}},
        {'E', 19, {line(0, 0, 0, 1), line(0, 0, 1, 0), line(0, 0.5, 0.8, 0.5), line(0, 1, 1, 1)}},
        {'F', 18, {line(0, 0, 0, 1), line(0, 0, 1, 0), line(0, 0.5, 0.8, 0.5)}},
        {'G', 22, {arc(0.5, 0.5, 0.5, 0.5, 45, 360), line(0.55, 0.55, 1, 0.55)}},
        {'H', 22, {line(0, 0, 0, 1), line(1, 0, 1, 1), line(0, 0.5, 1, 0.5)}},
        {'I', 10, {line(0.5, 0, 0.5, 1)}},
        {'J', 18, {line(1, 0, 1, 0.68), arc(0.5, 0.68, 0.5, 0.32, 0, -170)}},
        {'K', 22, {line(0, 0, 0, 1), line(1, 0, 0, 0.62), line(0.33, 0.42, 1, 1)}},
        {'L', 18, {line(0, 0, 0, 1), line(0, 1, 1, 1)}},
        {'M',
         28,
         {line(0, 1, 0, 0), line(0, 0, 0.5, 0.62), line(0.5, 0.62, 1, 0), line(1, 0, 1, 1)}},
        {'N', 23, {line(0, 1, 0, 0), line(0, 0, 1, 1), line(1, 1, 1, 0)}},
        {'O', 23, {ring}},
        {'P',
         21,
         {line(0, 0, 0, 1), line(0, 0, 0.5, 0), arc(0.5, 0.28, 0.5, 0.28, 90, -90),
          line(0, 0.56, 0.5, 0.56)}},
        {'Q', 24, {ring, line(0.62, 0.68, 1, 1)}},
        {'R',
         22,
         {line(0, 0, 0, 1), line(0, 0, 0.5, 0), arc(0.5, 0.28, 0.5, 0.28, 90, -90),
          line(0, 0.56, 0.5, 0.56), line(0.45, 0.56, 1, 1)}},
        {'S', 20, {arc(0.5, 0.25, 0.5, 0.25, 25, 270), arc(0.5, 0.75, 0.5, 0.25, 90, -155)}},
        {'T', 21, {line(0, 0, 1, 0), line(0.5, 0, 0.5, 1)}},
        {'U', 22, {line(0, 0, 0, 0.6), arc(0.5, 0.6, 0.5, 0.4, 180, 360), line(1, 0.6, 1, 0)}},
        {'V', 23, {line(0, 0, 0.5, 1), line(0.5, 1, 1, 0)}},
        {'W',
         31,
         {line(0, 0, 0.22, 1), line(0.22, 1, 0.5, 0.3), line(0.5, 0.3, 0.78, 1),
          line(0.78, 1, 1, 0)}},
        {'X', 23, {line(0, 0, 1, 1), line(1, 0, 0, 1)}},
        {'Y', 22, {line(0, 0, 0.5, 0.5), line(1, 0, 0.5, 0.5), line(0.5, 0.5, 0.5, 1)}},
        {'Z', 20, {line(0, 0, 1, 0), line(1, 0, 0, 1), line(0, 1, 1, 1)}},
    };
}

struct Point {
    double x, y;
};

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the place of the nearest point along the segment, 0 at a and 1 at b. Clamping it
    // measures from the end points beyond the ends, which rounds off the strokes. The length test
    // keeps a dot from dividing by zero.
    const double t =
        length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The strokes of a glyph as pixel-space segments.
class GlyphOutline {
  public:
    explicit GlyphOutline(const LargeGlyph& glyph) {
        const double inkWidth = glyph.width - leftBearing - rightBearing;
        left_ = leftBearing + penRadius;
        // The pen reaches penRadius past the strokes on both sides. For width 18 the ink is 15
        // wide, left_ is 4.2 and spanX_ 8.6, so strokes run from 4.2 to 12.8 and ink from 1 to 16,
        // filling columns 1 to 15. Below width 10 the span turns negative, so '!' at width 9 keeps
        // its strokes at u = 0.5.
        spanX_ = inkWidth - 2 * penRadius;
        top_ = capLine + penRadius;
        // Here 33 - 6.4 = 26.6, so strokes run from 5.2 to 31.8 and the ink fills rows 2 to 34.
        spanY_ = (baseLine - capLine + 1) - 2 * penRadius;
        // The four scale members must be set before this loop, since at() reads them.
        for (const Stroke& s : glyph.strokes) {
            s.arc ? addArc(s) : addSegment(at(s.a, s.b), at(s.c, s.d));
        }
    }

    bool inked(int col, int row) const {
        // Pixels are tested at their centre, half a pixel in from the corner. Overlapping strokes
        // simply merge, because one segment near enough is sufficient.
        const Point p{col + 0.5, row + 0.5};
        return std::any_of(segments_.begin(), segments_.end(), [p](const auto& s) {
            return distanceToSegment(p, s.first, s.second) <= penRadius;
        });
    }

  private:
    Point at(double u, double v) const { return {left_ + u * spanX_, top_ + v * spanY_}; }

    void addSegment(Point a, Point b) { segments_.emplace_back(a, b); }

    void addArc(const Stroke& s) {
        // A full ring gets chords of 7.5 degrees, which on the ring of 'O' stray less than 0.03
        // pixel from the true curve.
        constexpr int steps = 48;
        Point previous{};
        for (int i = 0; i <= steps; ++i) {
            const double degrees = s.e + (s.f - s.e) * i / steps;
            const double radians = degrees * std::numbers::pi / 180.0;
            // v grows downward, so the sine is subtracted to make 90 degrees the top. Scaling
            // comes after the circle is worked out, which is what makes the arc elliptic.
            const Point p = at(s.a + s.c * std::cos(radians), s.b - s.d * std::sin(radians));
            // The first point only opens the chain; 49 points give 48 segments.
            if (i > 0) {
                addSegment(previous, p);
            }
            previous = p;
        }
    }

    // left_ and top_ are the pixel position of u = 0, v = 0; the spans are the pixel lengths of
    // one unit.
    double left_, spanX_, top_, spanY_;
    std::vector<std::pair<Point, Point>> segments_;
};

} // namespace

Font makeLargeFont() {
    // 100 bytes a row make the 800 columns. Codes between '!' and 'Z' that largeGlyphs leaves out
    // get width 0.
    StripBuilder strip('!', 'Z', fontHeight, 100);
    for (const LargeGlyph& glyph : largeGlyphs()) {
        const GlyphOutline outline(glyph);
        // The lambda may hold `outline` by reference because addGlyph calls it for every pixel
        // before returning and does not keep it.
        strip.addGlyph(glyph.code, glyph.width,
                       [&outline](int col, int row) { return outline.inked(col, row); });
    }
    return strip.finish();
}

} // namespace zarnix::assets
