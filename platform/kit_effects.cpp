// SPDX-License-Identifier: GPL-3.0-or-later
// Transition effects: a picture buffer revealed on the screen step by step.
//
// Kinds: 0 Wipe (a straight edge sweeps across), 1 Split (opens from the
// middle line out to both edges), 2 Crush (closes from both edges in to the
// middle), 3 Slide (the picture itself moves in), 4 Sand (a speckled edge
// trickles across), 5 Drip (each column, or row, runs in at its own pace),
// 6 Explode (fragments burst out of the centre), 7 Diagonal (from a corner),
// 8 Spiral (a rotating arm winds in to the centre or out from it), 9 Random
// (one of the nine others, chosen from the clock).
//
// Directions: 1 left to right, 2 right to left, 4 bottom to top, 8 top to
// bottom. Split and Crush work across the width for 1 and 2 and across the
// height for 4 and 8. Spiral winds in clockwise for 1, anticlockwise for 2,
// and out from the centre for 4 (anticlockwise) and 8 (clockwise). Explode
// looks the same in every direction. Diagonal starts at the corner named by
// the sum of two directions: 5 bottom left, 6 bottom right, 9 top left, 10
// top right (1 and 8 act as 9, 2 as 10, 4 as 5). Slide also knows 12, the
// sum of 4 and 8: the two halves come from the top and the bottom and meet in
// the middle. Any other value acts as 8.
//
// Pace: every step moves the edge on by the grain in pixels, and the effect
// delay (hundredths of a second) passes between steps. An effect never takes
// much more than a second, though: when the grain and the delay would make
// it longer, each step moves further. The last step always leaves exactly
// the picture on the screen, clipped at its edges.
#include "platform/kit.h"

#include "platform/backend.h"
#include "platform/events.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zarnix {

namespace {

using namespace effectKind;

// The longest an effect may wait in all, in hundredths of a second.
constexpr int effectBudget = 100;

// A small fixed sequence of pseudo-random numbers for the ragged edges, so
// that an effect looks the same each time it runs.
struct Jitter {
    std::uint32_t state = 0x9E3779B9u;
    int below(int n) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return n <= 0 ? 0 : static_cast<int>(state % static_cast<std::uint32_t>(n));
    }
};

int directionFor(int kind, int direction) {
    switch (kind) {
    case diagonal:
        switch (direction) {
        case 5:
        case 6:
        case 9:
        case 10:
            return direction;
        case 2:
            return 10;
        case 4:
            return 5;
        default:
            return 9;
        }
    case slide:
        if (direction == 1 || direction == 2 || direction == 4 || direction == 12) {
            return direction;
        }
        return 8;
    default:
        return (direction == 1 || direction == 2 || direction == 4) ? direction : 8;
    }
}

// When each pixel of a w x h picture appears, in units of the grain.
struct RevealOrder {
    int width = 0;
    int height = 0;
    std::vector<int> at; // row-major
    int span = 1;        // every entry lies in 0 .. span - 1
};

// Position along the direction of travel (0 where the reveal starts) and the
// length of the travel.
int along(int direction, int px, int py, int w, int h) {
    switch (direction) {
    case 1:
        return px;
    case 2:
        return w - 1 - px;
    case 4:
        return h - 1 - py;
    default:
        return py;
    }
}

int travel(int direction, int w, int h) {
    return (direction == 1 || direction == 2) ? w : h;
}

// Distance of a pixel from the middle line of a length, 0 on the middle.
int fromMiddle(int p, int length) {
    return std::abs(2 * p - (length - 1)) / 2;
}

template <typename Rule> RevealOrder makeOrder(int w, int h, Rule rule) {
    RevealOrder order;
    order.width = w;
    order.height = h;
    order.at.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            order.at[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(px)] = rule(px, py);
        }
    }
    // The first pixels appear with the first step.
    const auto [least, most] = std::minmax_element(order.at.begin(), order.at.end());
    const int start = *least;
    order.span = *most - start + 1;
    for (int& t : order.at) {
        t -= start;
    }
    return order;
}

RevealOrder wipeOrder(int dir, int w, int h) {
    return makeOrder(w, h, [&](int px, int py) { return along(dir, px, py, w, h); });
}

RevealOrder splitOrder(int dir, int w, int h, bool closing) {
    const bool across = dir == 1 || dir == 2;
    const int half = ((across ? w : h) - 1) / 2;
    return makeOrder(w, h, [&](int px, int py) {
        const int d = across ? fromMiddle(px, w) : fromMiddle(py, h);
        return closing ? half - d : d;
    });
}

RevealOrder sandOrder(int dir, int w, int h) {
    Jitter jitter;
    const int spread = std::max(1, travel(dir, w, h) / 2);
    return makeOrder(
        w, h, [&](int px, int py) { return along(dir, px, py, w, h) + jitter.below(spread + 1); });
}

RevealOrder dripOrder(int dir, int w, int h) {
    Jitter jitter;
    const bool byColumn = !(dir == 1 || dir == 2);
    const int lanes = byColumn ? w : h;
    const int spread = std::max(1, travel(dir, w, h) / 2);
    // Each lane starts late by a random amount, eased towards its neighbour
    // so that the drips hang in soft fringes.
    std::vector<int> lateness(static_cast<std::size_t>(lanes));
    int previous = jitter.below(spread + 1);
    for (auto& late : lateness) {
        late = (previous + jitter.below(spread + 1)) / 2;
        previous = late;
    }
    return makeOrder(w, h, [&](int px, int py) {
        return along(dir, px, py, w, h) + lateness[static_cast<std::size_t>(byColumn ? px : py)];
    });
}

RevealOrder explodeOrder(int w, int h) {
    Jitter jitter;
    const int reach = std::max(w, h) / 2 + 1;
    constexpr int fragment = 4;
    const int fragmentsAcross = (w + fragment - 1) / fragment;
    const int fragmentsDown = (h + fragment - 1) / fragment;
    std::vector<int> lateness(static_cast<std::size_t>(fragmentsAcross * fragmentsDown));
    for (auto& late : lateness) {
        late = jitter.below(reach / 3 + 1);
    }
    return makeOrder(w, h, [&](int px, int py) {
        const double dx = std::abs(2.0 * px - (w - 1)) / std::max(1, w);
        const double dy = std::abs(2.0 * py - (h - 1)) / std::max(1, h);
        const auto distance = static_cast<int>(std::max(dx, dy) * reach);
        const auto f = static_cast<std::size_t>((py / fragment) * fragmentsAcross + px / fragment);
        return distance + lateness[f];
    });
}

RevealOrder diagonalOrder(int dir, int w, int h) {
    const bool fromRight = (dir & 2) != 0;
    const bool fromBottom = (dir & 4) != 0;
    return makeOrder(w, h, [&](int px, int py) {
        return (fromRight ? w - 1 - px : px) + (fromBottom ? h - 1 - py : py);
    });
}

RevealOrder spiralOrder(int dir, int w, int h) {
    const bool outward = dir == 4 || dir == 8;
    const bool clockwise = dir == 1 || dir == 8;
    const int rings = (std::min(w, h) + 1) / 2;
    const int pitch = std::max(2, rings / 3); // rings the arm moves in one turn
    return makeOrder(w, h, [&](int px, int py) {
        const int edge = std::min({px, w - 1 - px, py, h - 1 - py});
        const int ring = outward ? rings - 1 - edge : edge;
        const double dx = (px - (w - 1) / 2.0) / std::max(1, w);
        const double dy = (py - (h - 1) / 2.0) / std::max(1, h);
        // Turned so that the arm starts straight up from the centre.
        double angle = std::atan2(dx, -dy) / (2 * std::numbers::pi);
        if (!clockwise) {
            angle = -angle;
        }
        angle -= std::floor(angle);
        return ring + static_cast<int>(angle * pitch);
    });
}

RevealOrder orderFor(int kind, int dir, int w, int h) {
    switch (kind) {
    case split:
        return splitOrder(dir, w, h, false);
    case crush:
        return splitOrder(dir, w, h, true);
    case sand:
        return sandOrder(dir, w, h);
    case drip:
        return dripOrder(dir, w, h);
    case explode:
        return explodeOrder(w, h);
    case diagonal:
        return diagonalOrder(dir, w, h);
    case spiral:
        return spiralOrder(dir, w, h);
    default:
        return wipeOrder(dir, w, h);
    }
}

// Steps for a travel of `span` pixels at the grain, within the budget.
int stepCount(int span, int grain, int delay) {
    const int natural = (span + std::max(1, grain) - 1) / std::max(1, grain);
    const int allowed = delay > 0 ? std::max(1, effectBudget / delay) : natural;
    return std::max(1, std::min(natural, allowed));
}

void putPixel(KitState& s, long long x, long long y, std::uint8_t colour) {
    if (x >= 0 && x < screenWidth && y >= 0 && y < screenHeight) {
        s.screen[static_cast<std::size_t>(y) * screenWidth + static_cast<std::size_t>(x)] = colour;
    }
}

// The w x h block of the picture at (fromX, fromY) drawn at screen (toX, toY).
void drawBlock(KitState& s, const Picture& picture, int fromX, int fromY, int w, int h,
               long long toX, long long toY) {
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            putPixel(s, toX + col, toY + row, picture.at(fromX + col, fromY + row));
        }
    }
}

// One frame of a slide with `hidden` pixels of travel still to go.
void drawSlideFrame(KitState& s, const Picture& p, int x, int y, int dir, int hidden) {
    const int w = p.width;
    const int h = p.height;
    switch (dir) {
    case 1:
        drawBlock(s, p, hidden, 0, w - hidden, h, x, y);
        break;
    case 2:
        drawBlock(s, p, 0, 0, w - hidden, h, static_cast<long long>(x) + hidden, y);
        break;
    case 4:
        drawBlock(s, p, 0, 0, w, h - hidden, x, static_cast<long long>(y) + hidden);
        break;
    case 12: {
        const int top = h / 2;
        const int topHidden = std::min(hidden, top);
        const int bottomHidden = std::min(hidden, h - top);
        drawBlock(s, p, 0, topHidden, w, top - topHidden, x, y);
        drawBlock(s, p, 0, top, w, h - top - bottomHidden, x,
                  static_cast<long long>(y) + top + bottomHidden);
        break;
    }
    default:
        drawBlock(s, p, 0, hidden, w, h - hidden, x, y);
        break;
    }
}

int slideTravel(int dir, int w, int h) {
    switch (dir) {
    case 1:
    case 2:
        return w;
    case 12:
        return (h + 1) / 2;
    default:
        return h;
    }
}

// Picks one of the nine plain effects from the clock.
int randomEffect(std::int64_t micros) {
    auto mixed = static_cast<std::uint64_t>(micros) + 0x9E3779B97F4A7C15ull;
    mixed ^= mixed >> 33;
    mixed *= 0xFF51AFD7ED558CCDull;
    mixed ^= mixed >> 33;
    return static_cast<int>(mixed % 9);
}

} // namespace

int Kit::setEffectKind(int kind) {
    if (kind < wipe || kind > randomKind) {
        return kitErrorBadArgument;
    }
    state_.effectKind = kind;
    return kitOk;
}

int Kit::setEffectGrain(int grain) {
    if (grain < 1 || grain > 64) {
        return kitErrorBadArgument;
    }
    state_.effectGrain = grain;
    return kitOk;
}

int Kit::setEffectDelay(int hundredths) {
    if (hundredths < 0 || hundredths > 500) {
        return kitErrorBadArgument;
    }
    state_.effectDelay = hundredths;
    return kitOk;
}

int Kit::showWithEffect(int buffer, int x, int y, int direction) {
    const Picture* picture = this->buffer(buffer);
    if (picture == nullptr) {
        return kitErrorBadBuffer;
    }
    if (events_ != nullptr) {
        events_->picture(buffer, x, y);
    }
    return showEffectFrames(*picture, x, y, direction);
}

int Kit::showEffectFrames(const Picture& picture, int x, int y, int direction) {
    const int w = picture.width;
    const int h = picture.height;
    int kind = state_.effectKind;
    if (kind == randomKind) {
        kind = randomEffect(backend_.nowMicros());
    }
    const int dir = directionFor(kind, direction);
    const int grain = state_.effectGrain;
    const int pause = state_.effectDelay;
    if (w > 0 && h > 0 && kind == slide) {
        const int length = slideTravel(dir, w, h);
        const int steps = stepCount(length, grain, pause);
        for (int k = 1; k <= steps; ++k) {
            const int hidden =
                length - static_cast<int>(static_cast<long long>(length) * k / steps);
            drawSlideFrame(state_, picture, x, y, dir, hidden);
            drawChanged();
            if (k < steps) {
                delay(pause);
            }
        }
    } else if (w > 0 && h > 0) {
        const RevealOrder order = orderFor(kind, dir, w, h);
        // Pixels sorted by when they appear.
        std::vector<int> firstOf(static_cast<std::size_t>(order.span) + 1, 0);
        for (int t : order.at) {
            ++firstOf[static_cast<std::size_t>(t) + 1];
        }
        for (std::size_t t = 1; t < firstOf.size(); ++t) {
            firstOf[t] += firstOf[t - 1];
        }
        std::vector<int> sorted(order.at.size());
        std::vector<int> next(firstOf.begin(), firstOf.end() - 1);
        for (std::size_t i = 0; i < order.at.size(); ++i) {
            sorted[static_cast<std::size_t>(next[static_cast<std::size_t>(order.at[i])]++)] =
                static_cast<int>(i);
        }
        const int steps = stepCount(order.span, grain, pause);
        std::size_t shown = 0;
        for (int k = 1; k <= steps; ++k) {
            const auto until =
                static_cast<std::size_t>(static_cast<long long>(order.span) * k / steps);
            const auto end = static_cast<std::size_t>(firstOf[until]);
            for (; shown < end; ++shown) {
                const int i = sorted[shown];
                putPixel(state_, static_cast<long long>(x) + i % w,
                         static_cast<long long>(y) + i / w,
                         picture.pixels[static_cast<std::size_t>(i)]);
            }
            drawChanged();
            if (k < steps) {
                delay(pause);
            }
        }
    }
    drawBlock(state_, picture, 0, 0, w, h, x, y);
    drawChanged();
    return kitOk;
}

} // namespace zarnix
