#include "engine/gfx/ImageTextures.h"

#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"

namespace eng {

void ImageTextures::set_renderer(Renderer* renderer) {
    if (renderer != renderer_)
        textures_.clear();
    renderer_ = renderer;
}

TextureRef ImageTextures::get(const std::shared_ptr<const Image>& image) {
    if (!renderer_ || !image || image->is_empty())
        return nullptr;
    auto it = textures_.find(image.get());
    if (it != textures_.end()) {
        if (it->second.image.lock() == image && it->second.texture)
            return it->second.texture;
        textures_.erase(it);
    }
    TextureRef texture = renderer_->create_texture(*image);
    ++uploads_;
    if (texture)
        textures_.emplace(image.get(), Entry{image, texture});
    return texture;
}

bool ImageTextures::has(const Image& image) const {
    auto it = textures_.find(&image);
    return it != textures_.end() && it->second.image.lock().get() == &image && it->second.texture;
}

void ImageTextures::prepare(const std::shared_ptr<const Image>& image) {
    if (image && !image->is_empty() && !has(*image))
        prepared_.push_back(image);
}

void ImageTextures::upload_prepared() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.image.expired(); });
    if (!renderer_)
        return;
    int64_t budget = UPLOAD_PIXELS_PER_FRAME;
    while (!prepared_.empty()) {
        std::shared_ptr<const Image> image = prepared_.front().lock();
        if (image && !has(*image)) {
            const int64_t pixels = static_cast<int64_t>(image->get_width()) * image->get_height();
            if (pixels > budget && budget < UPLOAD_PIXELS_PER_FRAME)
                return;
            budget -= pixels;
            get(image);
        }
        prepared_.pop_front();
    }
}

} // namespace eng
