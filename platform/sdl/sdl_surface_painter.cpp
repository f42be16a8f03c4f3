// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_painter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zarnix {

namespace {

// The window surface's pixel for an image pixel: the same word where the
// surface is 32-bit RGB, SDL's mapping otherwise.
class PixelFormat {
  public:
    explicit PixelFormat(const SDL_PixelFormat* format) : format_(format) {
        direct_ =
            format->format == SDL_PIXELFORMAT_RGB888 || format->format == SDL_PIXELFORMAT_ARGB8888;
        // Image words have a zero top byte, which ARGB8888 would read as transparent; 0x00FF00
        // becomes 0xFF00FF00. RGB888 ignores that byte.
        opaque_ = format->format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0u;
    }
    int bytes() const { return format_->BytesPerPixel; }
    bool isDirect() const { return direct_; }
    std::uint32_t opaque() const { return opaque_; }

    // Stores through memcpy, so `out` needs no alignment. At two bytes a pixel the mapped value
    // sits in the low 16 bits.
    void write(std::uint32_t rgb, std::uint8_t* out) {
        const std::uint32_t value = direct_ ? (rgb | opaque_) : mapped(rgb);
        switch (format_->BytesPerPixel) {
        case 4:
            std::memcpy(out, &value, 4);
            break;
        case 2: {
            const auto narrow = static_cast<std::uint16_t>(value);
            std::memcpy(out, &narrow, 2);
            break;
        }
        default:
            std::memcpy(out, &value, static_cast<std::size_t>(format_->BytesPerPixel));
            break;
        }
    }

  private:
    // The screen has a handful of colours, so one remembered mapping serves
    // long runs of pixels.
    std::uint32_t mapped(std::uint32_t rgb) {
        // mappedAny_ is needed because lastRgb_ starts as 0, which is also black: without it a
        // first black pixel would get the initial lastValue_ instead of a mapped one.
        if (rgb != lastRgb_ || !mappedAny_) {
            lastRgb_ = rgb;
            lastValue_ = SDL_MapRGB(format_, static_cast<Uint8>(rgb >> 16),
                                    static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
            mappedAny_ = true;
        }
        return lastValue_;
    }

    // Borrowed from the surface, so a PixelFormat must not outlive it; draw makes a new one for
    // each call.
    const SDL_PixelFormat* format_;
    bool direct_ = false;
    std::uint32_t opaque_ = 0;
    bool mappedAny_ = false;
    std::uint32_t lastRgb_ = 0;
    std::uint32_t lastValue_ = 0;
};

class SurfacePainter : public WindowPainter {
  public:
    explicit SurfacePainter(SDL_Window* window) : window_(window) {}

    void paint(std::span<const std::uint32_t> image, int width, PixelRect changed) override {
        // Fetched anew for every paint, since SDL replaces the surface when the window is resized
        // and the old pointer is then invalid.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) {
            return;
        }
        // The size is compared along with the pointer, because a new surface may be allocated at
        // the old address. A change of image width alters the column table too.
        if (surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_ ||
            width != imageWidth_) {
            layOut(surface, width);
        }
        // Widened before the empty test, so that an uncovered window is redrawn even when the
        // image itself has not changed.
        if (whole_) {
            changed = {0, 0, width, screenHeight};
        }
        if (changed.empty()) {
            return;
        }
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
            return;
        }
        if (whole_) {
            // Blackens the bars, which draw never touches; a partial paint can therefore leave
            // them alone.
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        }
        const SDL_Rect drawn = draw(surface, image, changed);
        if (SDL_MUSTLOCK(surface)) {
            SDL_UnlockSurface(surface);
        }
        // The rect from draw leaves out the bars, so after a full redraw the entire surface has to
        // be sent.
        if (whole_) {
            SDL_UpdateWindowSurface(window_);
        } else {
            SDL_UpdateWindowSurfaceRects(window_, &drawn, 1);
        }
        // Reached only once the drawing is done: the early returns above keep the flag, and the
        // next paint still draws everything.
        whole_ = false;
    }
    void windowChanged() override { whole_ = true; }
    std::string name() const override { return "software"; }

  private:
    // Which image column each column of the picture shows, and which row.
    void layOut(SDL_Surface* surface, int width) {
        surface_ = surface;
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
        imageWidth_ = width;
        picture_ = pictureRectIn(surface->w, surface->h);
        sourceColumn_.resize(static_cast<std::size_t>(std::max(picture_.w, 0)));
        for (int x = 0; x < picture_.w; ++x) {
            // Worked out once for each layout, so the pixel loops only look the column up.
            sourceColumn_[static_cast<std::size_t>(x)] = nearestSource(x, width, picture_.w);
        }
        whole_ = true;
    }

    // The picture's pixels that show `changed`, drawn; a row showing the
    // same image row as the one above is copied from it.
    SDL_Rect draw(SDL_Surface* surface, std::span<const std::uint32_t> image, PixelRect changed) {
        // Image edges become picture edges, counted from the picture's corner and not the
        // window's. right and bottom are exclusive, as the loops stop before them.
        const int left = firstShowing(changed.x, imageWidth_, picture_.w);
        const int right = firstShowing(changed.x + changed.width, imageWidth_, picture_.w);
        const int top = firstShowing(changed.y, screenHeight, picture_.h);
        const int bottom = firstShowing(changed.y + changed.height, screenHeight, picture_.h);
        PixelFormat format(surface->format);
        const int bytes = format.bytes();
        auto* base = static_cast<std::uint8_t*>(surface->pixels);
        // Adds the bars' offset and steps by the pitch, which may be longer than the visible row.
        // With the picture at x 240, y 0 on a 32-bit surface of pitch 7680, row 2 with left 0
        // starts at byte 15360 + 960 = 16320.
        const auto rowAt = [&](int y) {
            return base + static_cast<std::ptrdiff_t>(picture_.y + y) * surface->pitch +
                   static_cast<std::ptrdiff_t>(picture_.x + left) * bytes;
        };
        // Matches no image row, so the first row is converted from the image; the row above it was
        // not drawn in this call and may not hold the same pixels.
        int drawnSource = -1;
        for (int y = top; y < bottom; ++y) {
            const int source = nearestSource(y, screenHeight, picture_.h);
            std::uint8_t* out = rowAt(y);
            if (source == drawnSource) {
                std::memcpy(out, rowAt(y - 1), static_cast<std::size_t>(right - left) * bytes);
                continue;
            }
            const std::uint32_t* in =
                image.data() + static_cast<std::ptrdiff_t>(source) * imageWidth_;
            if (format.isDirect()) {
                writeDirect(in, left, right, format.opaque(), out);
            } else {
                for (int x = left; x < right; ++x, out += bytes) {
                    format.write(in[sourceColumn_[static_cast<std::size_t>(x)]], out);
                }
            }
            drawnSource = source;
        }
        // Moved into surface coordinates, as SDL_UpdateWindowSurfaceRects expects.
        return {picture_.x + left, picture_.y + top, right - left, bottom - top};
    }

    // The common case, a 32-bit RGB surface: image words copied as they are.
    void writeDirect(const std::uint32_t* in, int left, int right, std::uint32_t opaque,
                     std::uint8_t* out) const {
        for (int x = left; x < right; ++x, out += sizeof(std::uint32_t)) {
            const std::uint32_t value = in[sourceColumn_[static_cast<std::size_t>(x)]] | opaque;
            std::memcpy(out, &value, sizeof value);
        }
    }

    SDL_Window* window_;
    // SDL owns the surface; this pointer is kept only to notice that it was replaced.
    SDL_Surface* surface_ = nullptr;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    int imageWidth_ = 0;
    SDL_Rect picture_{};
    std::vector<int> sourceColumn_;
    // The next paint must redraw the full window, bars included. True at first, and set again by
    // layOut and windowChanged.
    bool whole_ = true;
};

} // namespace

std::unique_ptr<WindowPainter> paintOnWindowSurface(SDL_Window* window) {
    // Set before the surface is first asked for, because SDL reads the hint when it creates the
    // window's framebuffer; "0" keeps it from backing the surface with a renderer of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window) == nullptr) {
        return nullptr;
    }
    return std::make_unique<SurfacePainter>(window);
}

} // namespace zarnix
