// SPDX-License-Identifier: GPL-3.0-or-later
// Off-screen picture buffers: creating and freeing them, copies between a
// buffer and the screen, and writing a screen rectangle as a PCX file.
#include "platform/kit.h"

#include "platform/events.h"
#include "platform/pcx.h"

#include <algorithm>
#include <new>

namespace zarnix {

namespace {

// The screen rectangle between two corners given in any order.
struct ScreenRect {
    int left, top;
    // Wider than int, because corners at opposite ends of the int range lie further apart than an
    // int can hold.
    long long width, height;
};

// Both corners belong to the rectangle: x from 10 to 4 gives left 4 and width 7.
ScreenRect screenRect(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::abs(static_cast<long long>(x2) - x1) + 1,
            std::abs(static_cast<long long>(y2) - y1) + 1};
}

// Buffer numbers 0..255; pictures up to 4096 pixels on a side.
constexpr int bufferCount = 256;
constexpr int largestSide = 4096;

// Multiplies in size_t; the caller must already have clipped x and y to the picture, as negative
// values would wrap to huge indexes.
std::size_t pixelIndex(int width, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

// Copies the w x h block at (fromX, fromY) of `from` to (toX, toY) of `to`,
// leaving out every pixel outside either picture.
void copyBlock(const std::uint8_t* from, int fromWidth, int fromHeight, int fromX, int fromY,
               std::uint8_t* to, int toWidth, int toHeight, int toX, int toY, long long w,
               long long h) {
    // Offsets within the block that lie inside both pictures.
    const long long firstCol =
        std::max({0LL, -static_cast<long long>(fromX), -static_cast<long long>(toX)});
    // Clipping drops columns without shifting the rest. A block 100 wide placed at x 300 of the
    // screen ends at column 320 - 300 = 20; placed at x -30 it starts with its column 30.
    const long long endCol = std::min(
        {w, static_cast<long long>(fromWidth) - fromX, static_cast<long long>(toWidth) - toX});
    const long long firstRow =
        std::max({0LL, -static_cast<long long>(fromY), -static_cast<long long>(toY)});
    const long long endRow = std::min(
        {h, static_cast<long long>(fromHeight) - fromY, static_cast<long long>(toHeight) - toY});
    // When the block misses either picture, the end is not above the start and nothing is copied.
    // Inside the loops each offset lies within both pictures, so the casts to int lose nothing.
    for (long long row = firstRow; row < endRow; ++row) {
        const auto fy = static_cast<int>(fromY + row);
        const auto ty = static_cast<int>(toY + row);
        for (long long col = firstCol; col < endCol; ++col) {
            to[pixelIndex(toWidth, static_cast<int>(toX + col), ty)] =
                from[pixelIndex(fromWidth, static_cast<int>(fromX + col), fy)];
        }
    }
}

} // namespace

// Replaces a picture already in that slot, so pointers obtained earlier from buffer() for this
// number become invalid. The new picture starts in colour 0.
int Kit::createBuffer(int buffer, int width, int height) {
    if (buffer < 0 || buffer >= bufferCount) {
        return kitErrorBadBuffer;
    }
    if (width < 1 || height < 1 || width > largestSide || height > largestSide) {
        return kitErrorBadArgument;
    }
    try {
        auto picture = std::make_unique<Picture>();
        picture->width = width;
        picture->height = height;
        picture->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                               0);
        // The list only grows; slots skipped on the way stay null and count as not loaded.
        if (state_.buffers.size() <= static_cast<std::size_t>(buffer)) {
            state_.buffers.resize(static_cast<std::size_t>(buffer) + 1);
        }
        // Stored last, once everything that can run out of memory is done, so a failure leaves the
        // slot's old picture in place.
        state_.buffers[static_cast<std::size_t>(buffer)] = std::move(picture);
    } catch (const std::bad_alloc&) {
        return kitErrorNoMemory;
    }
    return kitOk;
}

// Empties the slot but keeps the list's length, so the other buffers keep their numbers. Freeing
// an empty slot is an error.
int Kit::freeBuffer(int buffer) {
    if (this->buffer(buffer) == nullptr) {
        return kitErrorBadBuffer;
    }
    state_.buffers[static_cast<std::size_t>(buffer)].reset();
    return kitOk;
}

// (sx, sy) goes to the top left corner of the rectangle, whichever corners were given. If the
// rectangle starts at x -5, the first visible column comes from sx + 5.
int Kit::copyBufferToScreen(int buffer, int sx, int sy, int x1, int y1, int x2, int y2) {
    const Picture* picture = this->buffer(buffer);
    if (picture == nullptr) {
        return kitErrorBadBuffer;
    }
    const ScreenRect r = screenRect(x1, y1, x2, y2);
    copyBlock(picture->pixels.data(), picture->width, picture->height, sx, sy, state_.screen.data(),
              screenWidth, screenHeight, r.left, r.top, r.width, r.height);
    drawChanged();
    if (events_ != nullptr) {
        // Reports the corner before clipping, so it can lie outside the screen.
        events_->picture(buffer, r.left, r.top);
    }
    return kitOk;
}

// The screen itself does not change, so nothing is marked for drawing and no event is sent. Parts
// that fall outside the buffer are left out and the call still succeeds.
int Kit::copyScreenToBuffer(int x1, int y1, int x2, int y2, int buffer, int dx, int dy) {
    Picture* picture = this->buffer(buffer);
    if (picture == nullptr) {
        return kitErrorBadBuffer;
    }
    const ScreenRect r = screenRect(x1, y1, x2, y2);
    copyBlock(state_.screen.data(), screenWidth, screenHeight, r.left, r.top,
              picture->pixels.data(), picture->width, picture->height, dx, dy, r.width, r.height);
    return kitOk;
}

// A picture lying wholly off the screen copies nothing, yet still returns kitOk and sends its
// event.
int Kit::putPicture(int buffer, int x, int y) {
    const Picture* picture = this->buffer(buffer);
    if (picture == nullptr) {
        return kitErrorBadBuffer;
    }
    copyBlock(picture->pixels.data(), picture->width, picture->height, 0, 0, state_.screen.data(),
              screenWidth, screenHeight, x, y, picture->width, picture->height);
    drawChanged();
    if (events_ != nullptr) {
        events_->picture(buffer, x, y);
    }
    return kitOk;
}

// The rectangle (clipped to the screen) as a PCX picture whose palette shows
// the colours of the screen as it looks now.
int Kit::savePcxFile(std::string_view fileName, int x1, int y1, int x2, int y2) {
    // Corners from -10 to 400 become 0 to 319. A rectangle wholly to the right, 330 to 400, gives
    // left 330 and right 319, which the test below refuses.
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), screenWidth - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), screenHeight - 1);
    if (left > right || top > bottom) {
        return kitErrorBadArgument;
    }
    Picture picture;
    picture.width = right - left + 1;
    picture.height = bottom - top + 1;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                          static_cast<std::size_t>(picture.height));
    copyBlock(state_.screen.data(), screenWidth, screenHeight, left, top, picture.pixels.data(),
              picture.width, picture.height, 0, 0, picture.width, picture.height);
    PcxOptions options;
    for (std::size_t i = 0; i < options.colours.size(); ++i) {
        // The pixels keep their drawing colours 0..3; only this table ties them to the palette in
        // force at the time of saving.
        options.colours[i] = pcColourRgb(state_.palette[i]);
    }
    options.originX = left;
    options.originY = top;
    const std::vector<std::uint8_t> bytes = encodePcx(picture, options);
    // An empty result from the encoder counts as a failed write, so it does not replace an
    // existing file with an empty one.
    if (bytes.empty() || !replaceFile(fileName, bytes)) {
        return kitErrorWrite;
    }
    return kitOk;
}

} // namespace zarnix
