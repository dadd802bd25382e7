#pragma once

#include "engine/gfx/Image.h"
#include "engine/gfx/NullRenderer.h"

#include <memory>
#include <vector>

// A null renderer that keeps what reached its textures: the pictures textures were made of and those
// uploaded to streaming textures, in order.
class VideoTestRenderer : public eng::NullRenderer {
public:
    eng::TextureRef create_texture(const eng::Image& image) override {
        ++textures_made;
        keep(image);
        return NullRenderer::create_texture(image);
    }
    eng::TextureRef create_streaming_texture(int width, int height) override {
        ++textures_made;
        return NullRenderer::create_streaming_texture(width, height);
    }
    bool update_texture(eng::Texture& texture, const eng::Image& image) override {
        if (!NullRenderer::update_texture(texture, image))
            return false;
        keep(image);
        return true;
    }
    void keep(const eng::Image& image) {
        auto copy = std::make_shared<eng::Image>();
        copy->set_data(image.get_width(), image.get_height(), image.get_data());
        uploads.push_back(std::move(copy));
    }

    std::vector<std::shared_ptr<eng::Image>> uploads;
    int textures_made = 0;
};
