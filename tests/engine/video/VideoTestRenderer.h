#pragma once

#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"

#include <memory>
#include <string_view>
#include <vector>

// A renderer that draws nothing and keeps what reached its textures: the pictures uploaded to
// streaming textures, in order.
class VideoTestRenderer : public eng::Renderer {
public:
    class RecordedTexture : public eng::Texture {
    public:
        RecordedTexture(int w, int h, bool streaming) : Texture(w, h, false), streaming(streaming) {}
        bool streaming;
    };

    std::string_view get_name() const override { return "recording"; }
    eng::TextureRef create_texture(const eng::Image& image) override {
        ++textures_made;
        return std::make_shared<RecordedTexture>(image.get_width(), image.get_height(), false);
    }
    eng::TextureRef create_streaming_texture(int width, int height) override {
        ++textures_made;
        return std::make_shared<RecordedTexture>(width, height, true);
    }
    bool update_texture(eng::Texture& texture, const eng::Image& image) override {
        auto* t = dynamic_cast<RecordedTexture*>(&texture);
        if (!t || !t->streaming || t->get_width() != image.get_width() ||
            t->get_height() != image.get_height())
            return false;
        auto copy = std::make_shared<eng::Image>();
        copy->set_data(image.get_width(), image.get_height(), image.get_data());
        uploads.push_back(std::move(copy));
        return true;
    }
    eng::TextureRef create_render_target(int width, int height) override {
        return std::make_shared<RecordedTexture>(width, height, false);
    }
    void begin_frame(eng::Color) override {}
    void end_frame() override {}
    void set_target(eng::Texture* target) override { target_ = target; }
    eng::Texture* get_target() const override { return target_; }
    void clear(eng::Color) override {}
    void set_clip(const eng::Rect2*) override {}
    void set_blend_mode(BlendMode) override {}
    void fill_rect(const eng::Rect2&, eng::Color) override {}
    void draw_texture(const eng::Texture&, const eng::Rect2&, const eng::Rect2&, eng::Color) override {}
    void draw_geometry(const eng::Texture*, std::span<const Vertex>, std::span<const int>) override {}
    void set_output_size(eng::Vector2 size) override { size_ = size; }
    eng::Vector2 get_output_size() const override { return size_; }
    std::shared_ptr<eng::Image> capture() override { return nullptr; }

    std::vector<std::shared_ptr<eng::Image>> uploads;
    int textures_made = 0;

private:
    eng::Texture* target_ = nullptr;
    eng::Vector2 size_{1600, 900};
};
