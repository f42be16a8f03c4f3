// SPDX-License-Identifier: GPL-3.0-or-later
// A kit on a virtual clock with an event recorder, and helpers that draw and
// read small pixel maps, for the drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/kit_internals.h"
#include "platform/virtual_backend.h"
#include "tests/support/event_recorder.h"

namespace zarnix::testing {

// A clock that moves only when the kit waits; keeps a copy of every screen
// handed over for showing.
class VirtualClock : public VirtualBackend {
  public:
    std::vector<std::array<std::uint8_t, screenWidth * screenHeight>> shown;
    bool keepShown = false;

    void present(const ScreenView& screen) override {
        if (keepShown) {
            auto& copy = shown.emplace_back();
            std::copy(screen.pixels.begin(), screen.pixels.end(), copy.begin());
        }
    }
};

using test_support::EventRecorder;
using test_support::PictureEvent;
using test_support::ScreenTextEvent;
using test_support::TextEvent;

class DrawTest : public ::testing::Test {
  protected:
    VirtualClock machine;
    Kit kit{machine};
    EventRecorder events;

    void SetUp() override { kit.setEventSink(&events); }

    int at(int x, int y) const { return kit.pointColour(x, y); }

    void clearTo(int colour) { kit.state().screen.fill(static_cast<std::uint8_t>(colour)); }

    // The block (x, y) .. (x + w - 1, y + h - 1) as rows of digits, '.' for
    // colour 0 and ' ' off the screen.
    std::vector<std::string> map(int x, int y, int w, int h) const {
        std::vector<std::string> rows;
        for (int r = 0; r < h; ++r) {
            std::string row;
            for (int c = 0; c < w; ++c) {
                const int colour = kit.pointColour(x + c, y + r);
                row += colour < 0 ? ' ' : colour == 0 ? '.' : static_cast<char>('0' + colour);
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Draws a map of the form above with its top-left at (x, y).
    void paint(int x, int y, const std::vector<std::string>& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const char ch = rows[r][c];
                kit.plot(
                    x + static_cast<int>(c), y + static_cast<int>(r), ch == '.' ? 0 : ch - '0');
            }
        }
    }

    // Every pixel of the screen as a list of (x, y) of one colour.
    std::vector<std::pair<int, int>> pixelsOf(int colour) const {
        std::vector<std::pair<int, int>> found;
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                if (at(x, y) == colour) {
                    found.emplace_back(x, y);
                }
            }
        }
        return found;
    }

    // A picture of w x h pixels in a fixed scatter of colours 1..3.
    static Picture scatterPicture(int w, int h, unsigned seed = 7) {
        Picture p;
        p.width = w;
        p.height = h;
        p.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (auto& px : p.pixels) {
            seed = seed * 1103515245u + 12345u;
            px = static_cast<std::uint8_t>(1 + (seed >> 16) % 3);
        }
        return p;
    }

    void installBuffer(int n, const Picture& p) {
        ASSERT_EQ(kit.createBuffer(n, p.width, p.height), kitOk);
        kit.buffer(n)->pixels = p.pixels;
    }
};

} // namespace zarnix::testing
