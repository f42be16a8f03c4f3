// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing operations of the screen: lines, boxes, pixels, ellipses, plain and
// tiled fills, pen paths and the image get and put of four-colour sprites.
//
// Every operation clips at the screen's edges. The pen (KitState::lastX and
// lastY) is where drawPath starts: plot, line, box and fillBox leave it on
// their last point, circle on its centre, the fills on their starting point
// and drawPath where its stroke ends; getImage and putImage leave it alone.
#include "platform/kit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace zarnix {

namespace {

// Radii beyond this are far off any screen; nothing is drawn for them (and
// the ellipse's sums stay well inside 64 bits).
constexpr long long largestRadius = 1 << 14;
// Lines are cut to +-farLimit before they are walked, so that no product
// of coordinates overflows; the screen lies deep inside.
constexpr long long farLimit = 1 << 20;
// A pen move of more than this many pixels is cut to it.
constexpr long long largestPathStep = 1 << 16;

bool onScreen(long long x, long long y) {
    return x >= 0 && x < screenWidth && y >= 0 && y < screenHeight;
}

std::size_t indexOf(long long x, long long y) {
    return static_cast<std::size_t>(y) * screenWidth + static_cast<std::size_t>(x);
}

void setPixel(KitState& s, long long x, long long y, int colour) {
    if (onScreen(x, y)) {
        s.screen[indexOf(x, y)] = static_cast<std::uint8_t>(colour & 3);
    }
}

long long clampCoordinate(long long v) {
    return std::clamp(v, -farLimit, farLimit);
}

// The pixels of a straight line: along the longer axis every step sets one
// pixel, the other coordinate rounded to the nearest pixel, halves towards
// the end with the smaller major coordinate, so that a line and its reverse
// set the same pixels (the pixel set of Bresenham's algorithm). Only steps
// whose major coordinate lies on the screen are visited, so a line far
// outside costs nothing; `visit` gets the step number counted from (x1, y1)
// for the style mask.
template <typename Visit>
void forEachLinePixel(long long x1, long long y1, long long x2, long long y2, Visit visit) {
    const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    const bool reversed = xMajor ? x2 < x1 : y2 < y1;
    // Walk from the end with the smaller major coordinate.
    const long long fromX = reversed ? x2 : x1;
    const long long fromY = reversed ? y2 : y1;
    const long long toX = reversed ? x1 : x2;
    const long long toY = reversed ? y1 : y2;
    const long long major1 = xMajor ? fromX : fromY;
    const long long minor1 = xMajor ? fromY : fromX;
    const long long n = xMajor ? toX - fromX : toY - fromY;
    const long long dMinor = xMajor ? toY - fromY : toX - fromX;
    const long long minorSign = dMinor < 0 ? -1 : 1;
    const long long majorLimit = xMajor ? screenWidth : screenHeight;
    if (n == 0) {
        visit(0, x1, y1);
        return;
    }
    const long long first = std::max(0LL, -major1);
    const long long last = std::min(n, majorLimit - 1 - major1);
    for (long long i = first; i <= last; ++i) {
        const long long offset = (2 * i * std::llabs(dMinor) + n - 1) / (2 * n);
        const long long major = major1 + i;
        const long long minor = minor1 + minorSign * offset;
        const long long step = reversed ? n - i : i;
        if (xMajor) {
            visit(step, major, minor);
        } else {
            visit(step, minor, major);
        }
    }
}

// Cuts a line that reaches beyond the far limit down to the part inside it
// (the screen lies well within), keeping the style phase in `skipped`.
// Returns false when nothing of the line lies inside.
bool cutFarLine(long long& x1, long long& y1, long long& x2, long long& y2, long long& skipped) {
    const auto inside = [](long long v) { return v >= -farLimit && v <= farLimit; };
    skipped = 0;
    if (inside(x1) && inside(y1) && inside(x2) && inside(y2)) {
        return true;
    }
    const double dx = static_cast<double>(x2 - x1);
    const double dy = static_cast<double>(y2 - y1);
    double t0 = 0.0;
    double t1 = 1.0;
    const auto limit = static_cast<double>(farLimit);
    for (auto [p, q] : {std::pair{-dx, x1 + limit}, std::pair{dx, limit - x1},
                        std::pair{-dy, y1 + limit}, std::pair{dy, limit - y1}}) {
        if (p == 0.0) {
            if (q < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q / p;
        if (p < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) {
        return false;
    }
    const long long nx1 = x1 + std::llround(t0 * dx);
    const long long ny1 = y1 + std::llround(t0 * dy);
    x2 = x1 + std::llround(t1 * dx);
    y2 = y1 + std::llround(t1 * dy);
    skipped = std::max(std::llabs(nx1 - x1), std::llabs(ny1 - y1));
    x1 = nx1;
    y1 = ny1;
    return true;
}

void drawLine(KitState& s, long long x1, long long y1, long long x2, long long y2, int colour,
              std::uint16_t style) {
    long long skipped = 0;
    if (!cutFarLine(x1, y1, x2, y2, skipped)) {
        return;
    }
    forEachLinePixel(x1, y1, x2, y2, [&](long long step, long long x, long long y) {
        const auto bit = static_cast<unsigned>((step + skipped) % 16);
        if ((style & (0x8000u >> bit)) != 0) {
            setPixel(s, x, y, colour);
        }
    });
}

// An ellipse outline with half-axes a (horizontal) and b (vertical) by the
// midpoint algorithm, each point set in all four quadrants. The outline
// spans exactly 2a + 1 columns and 2b + 1 rows.
void drawEllipse(KitState& s, long long cx, long long cy, long long a, long long b, int colour) {
    auto plot4 = [&](long long x, long long y) {
        setPixel(s, cx + x, cy + y, colour);
        setPixel(s, cx - x, cy + y, colour);
        setPixel(s, cx + x, cy - y, colour);
        setPixel(s, cx - x, cy - y, colour);
    };
    if (a == 0 || b == 0) {
        for (long long x = -a; x <= a; ++x) {
            for (long long y = -b; y <= b; ++y) {
                setPixel(s, cx + x, cy + y, colour);
            }
        }
        return;
    }
    const long long a2 = a * a;
    const long long b2 = b * b;
    long long x = 0;
    long long y = b;
    // Region 1, where the curve is flatter than 45 degrees: x steps every time.
    long long d = 4 * b2 - 4 * a2 * b + a2;
    while (b2 * x <= a2 * y) {
        plot4(x, y);
        if (d >= 0) {
            --y;
            d -= 8 * a2 * y;
        }
        ++x;
        d += 4 * b2 * (2 * x + 1);
    }
    // Region 2, steeper: y steps every time.
    d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y >= 0) {
        plot4(x, y);
        if (d <= 0) {
            ++x;
            d += 8 * b2 * x;
        }
        --y;
        d += 4 * a2 * (1 - 2 * y);
    }
    // A flat ellipse reaches its last row before its ends: the row through
    // the centre runs on out to the horizontal half-axis.
    for (; x <= a; ++x) {
        plot4(x, 0);
    }
}

// The pixels 4-connected to (x, y) whose colour is not `border`, in the order
// of a scan-line fill; every pixel is handed to `paint` exactly once. A
// pixel's colour is read before it is painted, so what is painted never
// changes which pixels belong to the area.
template <typename Paint> void fillArea(KitState& s, int x, int y, int border, Paint paint) {
    if (!onScreen(x, y) || s.screen[indexOf(x, y)] == (border & 3)) {
        return;
    }
    std::vector<bool> seen(s.screen.size(), false);
    auto open = [&](int px, int py) {
        return !seen[indexOf(px, py)] && s.screen[indexOf(px, py)] != (border & 3);
    };
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        auto [sx, sy] = pending.back();
        pending.pop_back();
        if (!open(sx, sy)) {
            continue;
        }
        int left = sx;
        while (left > 0 && open(left - 1, sy)) {
            --left;
        }
        int right = sx;
        while (right < screenWidth - 1 && open(right + 1, sy)) {
            ++right;
        }
        for (int px = left; px <= right; ++px) {
            seen[indexOf(px, sy)] = true;
        }
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= screenHeight) {
                continue;
            }
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool o = open(px, ny);
                if (o && !inRun) {
                    pending.emplace_back(px, ny);
                }
                inRun = o;
            }
        }
        for (int px = left; px <= right; ++px) {
            paint(px, sy);
        }
    }
}

int tileColour(std::string_view tile, int x, int y) {
    const auto row = static_cast<unsigned char>(tile[static_cast<std::size_t>(y) % tile.size()]);
    return (row >> (6 - 2 * (x % 4))) & 3;
}

// Reads a pen count: the digits after a command, 1 when there are none.
long long readCount(std::string_view path, std::size_t& i) {
    while (i < path.size() && path[i] == ' ') {
        ++i;
    }
    if (i >= path.size() || path[i] < '0' || path[i] > '9') {
        return 1;
    }
    long long n = 0;
    while (i < path.size() && path[i] >= '0' && path[i] <= '9') {
        n = std::min(n * 10 + (path[i] - '0'), largestPathStep);
        ++i;
    }
    return n;
}

// Width in pixels and height in rows of a stored image, and its row length
// in bytes.
struct ImageShape {
    int width = 0;
    int height = 0;
    int rowBytes = 0;
};

ImageShape shapeOf(std::span<const ImageWord> store) {
    if (store.size() < 2) {
        return {};
    }
    ImageShape shape;
    shape.width = static_cast<std::uint16_t>(store[0]) / 2;
    shape.height = static_cast<std::uint16_t>(store[1]);
    shape.rowBytes = (shape.width + 3) / 4;
    return shape;
}

// Byte k of the image data (after the two size words), little-endian in the
// 16-bit words.
int imageByte(std::span<const ImageWord> store, std::size_t k) {
    const auto word = static_cast<std::uint16_t>(store[2 + k / 2]);
    return (k % 2 == 0) ? (word & 0xFF) : (word >> 8);
}

void setImageByte(std::span<ImageWord> store, std::size_t k, int value) {
    auto word = static_cast<std::uint16_t>(store[2 + k / 2]);
    if (k % 2 == 0) {
        word = static_cast<std::uint16_t>((word & 0xFF00) | (value & 0xFF));
    } else {
        word = static_cast<std::uint16_t>((word & 0x00FF) | ((value & 0xFF) << 8));
    }
    store[2 + k / 2] = static_cast<ImageWord>(word);
}

} // namespace

void Kit::line(int x1, int y1, int x2, int y2, int colour, std::uint16_t style) {
    drawLine(state_, x1, y1, x2, y2, colour, style);
    state_.lastX = x2;
    state_.lastY = y2;
    drawChanged();
}

void Kit::box(int x1, int y1, int x2, int y2, int colour) {
    drawLine(state_, x1, y1, x2, y1, colour, 0xFFFF);
    drawLine(state_, x2, y1, x2, y2, colour, 0xFFFF);
    drawLine(state_, x2, y2, x1, y2, colour, 0xFFFF);
    drawLine(state_, x1, y2, x1, y1, colour, 0xFFFF);
    state_.lastX = x2;
    state_.lastY = y2;
    drawChanged();
}

void Kit::fillBox(int x1, int y1, int x2, int y2, int colour) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), screenWidth - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), screenHeight - 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            state_.screen[indexOf(x, y)] = static_cast<std::uint8_t>(colour & 3);
        }
    }
    state_.lastX = x2;
    state_.lastY = y2;
    drawChanged();
}

void Kit::plot(int x, int y, int colour) {
    setPixel(state_, x, y, colour);
    state_.lastX = x;
    state_.lastY = y;
    drawChanged();
}

int Kit::pointColour(int x, int y) const {
    if (!onScreen(x, y)) {
        return -1;
    }
    return state_.screen[indexOf(x, y)];
}

void Kit::circle(int cx, int cy, int radius, int colour, double ratio) {
    state_.lastX = cx;
    state_.lastY = cy;
    if (radius < 0 || radius > largestRadius || !(ratio > 0.0) || !std::isfinite(ratio)) {
        return;
    }
    long long a = radius;
    long long b = radius;
    if (ratio < 1.0) {
        b = std::llround(radius * ratio);
    } else if (ratio > 1.0) {
        a = std::llround(radius / ratio);
    }
    drawEllipse(state_, cx, cy, a, b, colour);
    drawChanged();
}

void Kit::floodFill(int x, int y, int fillColour, int borderColour) {
    fillArea(state_, x, y, borderColour,
             [&](int px, int py) { setPixel(state_, px, py, fillColour); });
    state_.lastX = x;
    state_.lastY = y;
    drawChanged();
}

void Kit::tileFill(int x, int y, std::string_view tile, int borderColour) {
    state_.lastX = x;
    state_.lastY = y;
    if (tile.empty()) {
        return;
    }
    fillArea(state_, x, y, borderColour,
             [&](int px, int py) { setPixel(state_, px, py, tileColour(tile, px, py)); });
    drawChanged();
}

void Kit::drawPath(std::string_view path) {
    long long x = state_.lastX;
    long long y = state_.lastY;
    std::size_t i = 0;
    while (i < path.size()) {
        const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(path[i])));
        ++i;
        long long dx = 0;
        long long dy = 0;
        switch (command) {
        case 'C':
            state_.penColour = static_cast<int>(readCount(path, i) & 3);
            continue;
        case 'U':
            dy = -1;
            break;
        case 'D':
            dy = 1;
            break;
        case 'L':
            dx = -1;
            break;
        case 'R':
            dx = 1;
            break;
        case 'E':
            dx = 1, dy = -1;
            break;
        case 'F':
            dx = 1, dy = 1;
            break;
        case 'G':
            dx = -1, dy = 1;
            break;
        case 'H':
            dx = -1, dy = -1;
            break;
        default:
            continue; // blanks, separators and commands this pen does not know
        }
        const long long n = readCount(path, i);
        const long long nx = clampCoordinate(x + dx * n);
        const long long ny = clampCoordinate(y + dy * n);
        drawLine(state_, x, y, nx, ny, state_.penColour, 0xFFFF);
        x = nx;
        y = ny;
    }
    state_.lastX = static_cast<int>(x);
    state_.lastY = static_cast<int>(y);
    drawChanged();
}

void Kit::getImage(int x1, int y1, int x2, int y2, std::span<ImageWord> store) {
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const long long width = std::llabs(static_cast<long long>(x2) - x1) + 1;
    const long long height = std::llabs(static_cast<long long>(y2) - y1) + 1;
    if (store.size() < 2 || width * 2 > 0xFFFF || height > 0xFFFF) {
        return;
    }
    store[0] = static_cast<ImageWord>(static_cast<std::uint16_t>(width * 2));
    store[1] = static_cast<ImageWord>(static_cast<std::uint16_t>(height));
    const std::size_t capacity = (store.size() - 2) * 2;
    const auto rowBytes = static_cast<std::size_t>((width + 3) / 4);
    for (long long row = 0; row < height; ++row) {
        for (std::size_t b = 0; b < rowBytes; ++b) {
            const std::size_t k = static_cast<std::size_t>(row) * rowBytes + b;
            if (k >= capacity) {
                return;
            }
            int value = 0;
            for (int p = 0; p < 4; ++p) {
                const long long col = static_cast<long long>(b) * 4 + p;
                const long long sx = left + col;
                const long long sy = top + row;
                const int c =
                    (col < width && onScreen(sx, sy)) ? state_.screen[indexOf(sx, sy)] : 0;
                value |= c << (6 - 2 * p);
            }
            setImageByte(store, k, value);
        }
    }
}

void Kit::putImage(int x, int y, std::span<const ImageWord> store, PutMode mode) {
    const ImageShape shape = shapeOf(store);
    if (shape.width == 0 || shape.height == 0) {
        return;
    }
    const std::size_t capacity = (store.size() - 2) * 2;
    for (int row = 0; row < shape.height; ++row) {
        for (int col = 0; col < shape.width; ++col) {
            const std::size_t k =
                static_cast<std::size_t>(row) * static_cast<std::size_t>(shape.rowBytes) + col / 4;
            if (k >= capacity) {
                drawChanged();
                return;
            }
            const long long sx = static_cast<long long>(x) + col;
            const long long sy = static_cast<long long>(y) + row;
            if (!onScreen(sx, sy)) {
                continue;
            }
            const int c = (imageByte(store, k) >> (6 - 2 * (col % 4))) & 3;
            std::uint8_t& pixel = state_.screen[indexOf(sx, sy)];
            switch (mode) {
            case PutMode::Pset:
                pixel = static_cast<std::uint8_t>(c);
                break;
            case PutMode::Preset:
                pixel = static_cast<std::uint8_t>(3 - c);
                break;
            case PutMode::Xor:
                pixel = static_cast<std::uint8_t>(pixel ^ c);
                break;
            }
        }
    }
    drawChanged();
}

} // namespace zarnix
