/*
 * Stands in for a real renderer by making textures that hold a size but no pixels, and by checking
 * arguments as an upload would need. Updates copy nothing and only touch the texture once the
 * checks pass. The one picture it can give back is built in capture from the colour stored by
 * begin_frame.
 */
#include "engine/gfx/NullRenderer.h"

#include "engine/gfx/Image.h"

#include <algorithm>
#include <cmath>

namespace eng {

class NullRenderer::NullTexture final : public Texture {
public:
    NullTexture(int width, int height, bool render_target) : Texture(width, height, render_target) {}
};

namespace {

uint8_t channel(double v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

} // namespace

TextureRef NullRenderer::create_texture(const Image& image) {
    if (image.is_empty())
        return nullptr;
    return std::make_shared<NullTexture>(image.get_width(), image.get_height(), false);
}

TextureRef NullRenderer::create_streaming_texture(int width, int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    return std::make_shared<NullTexture>(width, height, false);
}

bool NullRenderer::update_texture(Texture& texture, const Image& image) {
    // The cast turns away textures of another renderer's type, and the image must match the
    // texture's size exactly.
    if (!dynamic_cast<NullTexture*>(&texture) || texture.is_render_target() ||
        texture.get_width() != image.get_width() || texture.get_height() != image.get_height())
        return false;
    texture.touch();
    return true;
}

bool NullRenderer::update_texture_rows(Texture& texture, const Image& image, int first, int count) {
    // The row range is checked against the image, then the whole image is passed on, so its full
    // size must still match the texture even for one row.
    return first >= 0 && count > 0 && first + count <= image.get_height() && update_texture(texture, image);
}

TextureRef NullRenderer::create_render_target(int width, int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    return std::make_shared<NullTexture>(width, height, true);
}

void NullRenderer::begin_frame(Color clear) {
    clear_ = clear;
    target_ = nullptr;
}

std::shared_ptr<Image> NullRenderer::capture() {
    if (!has_frame_)
        return nullptr;
    // Fractions of the output size are cut off, and alpha is 255 whatever the clear colour's
    // alpha.
    return std::make_shared<Image>(
        static_cast<int>(output_size_.x), static_cast<int>(output_size_.y),
        Image::Pixel{channel(clear_.r), channel(clear_.g), channel(clear_.b), 255});
}

} // namespace eng
