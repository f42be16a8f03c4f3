// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_renderer.h"

namespace zarnix {

namespace {

// Draws the screen through an SDL renderer, and holds the 4:3 fitting that both painters use.
// paintThroughRenderer makes one texture for each screen width and hands them to the painter with
// the renderer. Each paint uploads the changed part to the texture of that width, then redraws the
// whole output from it, so the texture carries the unchanged pixels from one frame to the next.
constexpr int pixelBytes = static_cast<int>(sizeof(std::uint32_t));

class RendererPainter : public WindowPainter {
  public:
    RendererPainter(SDL_Renderer* renderer, SDL_Texture* graphics, SDL_Texture* text)
        : renderer_(renderer), graphics_(graphics), text_(text) {}
    // The textures go first, because destroying the renderer would free them as well.
    ~RendererPainter() override {
        SDL_DestroyTexture(graphics_);
        SDL_DestroyTexture(text_);
        SDL_DestroyRenderer(renderer_);
    }
    RendererPainter(const RendererPainter&) = delete;
    RendererPainter& operator=(const RendererPainter&) = delete;

    void paint(std::span<const std::uint32_t> image, int width, PixelRect changed) override {
        SDL_Texture* texture = width == screenWidth ? graphics_ : text_;
        if (!changed.empty()) {
            const SDL_Rect rect{changed.x, changed.y, changed.width, changed.height};
            // The source starts at the first changed pixel, but the pitch stays that of a full
            // image row. For a width of 640 and a change at x 8, y 2, that is pixel 1288 with a
            // pitch of 2560 bytes.
            SDL_UpdateTexture(texture, &rect, image.data() + changed.y * width + changed.x,
                              width * pixelBytes);
        }
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
        const SDL_Rect picture = pictureRectIn(outputWidth, outputHeight);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // Cleared on every frame: SDL does not promise the back buffer's contents after a present,
        // and the bars are drawn by nothing else.
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture, nullptr, &picture);
        SDL_RenderPresent(renderer_);
    }
    void windowChanged() override {}
    std::string name() const override { return rendererName(renderer_); }

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* graphics_;
    SDL_Texture* text_;
};

SDL_Texture* screenTexture(SDL_Renderer* renderer, int width) {
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width,
                             screenHeight);
}

} // namespace

SDL_Rect pictureRectIn(int width, int height) {
    SDL_Rect rect{0, 0, width, height};
    // Compares the shapes without dividing. 1920 x 1080 is too wide (5760 > 4320), so the picture
    // is 1440 wide at x 240; 800 x 800 is too tall, so it is 600 high at y 100.
    if (width * 3 > height * 4) {
        rect.w = height * 4 / 3;
        rect.x = (width - rect.w) / 2;
    } else {
        rect.h = width * 3 / 4;
        rect.y = (height - rect.h) / 2;
    }
    return rect;
}

std::unique_ptr<WindowPainter> paintThroughRenderer(SDL_Renderer* renderer) {
    SDL_Texture* graphics = screenTexture(renderer, screenWidth);
    SDL_Texture* text = screenTexture(renderer, textScreenWidth);
    if (graphics == nullptr || text == nullptr) {
        for (SDL_Texture* texture : {graphics, text}) {
            if (texture != nullptr) {
                SDL_DestroyTexture(texture);
            }
        }
        // Ownership passes even on failure, so the caller must not use the renderer after a null
        // result.
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return std::make_unique<RendererPainter>(renderer, graphics, text);
}

} // namespace zarnix
