/*
 * Replaces drawing with bookkeeping: drawing calls only raise counters, and an image made into a
 * texture is reduced to a count of its covered pixels. A test hands this renderer to drawing code,
 * then reads the counters or looks at a returned texture as a RecordedTexture. The counters are
 * not reset by begin_frame, so the cost of one step is the difference between two readings.
 */
#pragma once

#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"

#include <memory>
#include <vector>

// A renderer that keeps the pictures it is given and counts what is drawn, for tests of drawing code
// without a window.
class RecordingRenderer : public eng::Renderer {
public:
    class RecordedTexture : public eng::Texture {
    public:
        RecordedTexture(int w, int h, bool target) : eng::Texture(w, h, target) {}
        // Pixels with some coverage: a run of text that drew glyphs has many.
        int covered = 0;
    };

    std::string_view get_name() const override { return "recording"; }
    eng::TextureRef create_texture(const eng::Image& image) override {
        auto t = std::make_shared<RecordedTexture>(image.get_width(), image.get_height(), false);
        // The fourth byte of each four-byte pixel is read: values 128, 129 and 255 add 0, 1 and 1.
        for (size_t i = 3; i < image.get_data().size(); i += 4)
            t->covered += image.get_data()[i] > 128;
        ++textures_made;
        return t;
    }
    // Neither this nor create_render_target raises textures_made, and covered stays 0, even after
    // update_texture.
    eng::TextureRef create_streaming_texture(int w, int h) override {
        return std::make_shared<RecordedTexture>(w, h, false);
    }
    bool update_texture(eng::Texture&, const eng::Image&) override { return true; }
    eng::TextureRef create_render_target(int w, int h) override {
        return std::make_shared<RecordedTexture>(w, h, true);
    }
    void begin_frame(eng::Color) override {}
    void end_frame() override {}
    // Only the pointer is kept, so the texture must live for as long as it is the target.
    void set_target(eng::Texture* target) override { target_ = target; }
    eng::Texture* get_target() const override { return target_; }
    void clear(eng::Color) override {}
    void set_clip(const eng::Rect2*) override {}
    void set_blend_mode(BlendMode) override {}
    void fill_rect(const eng::Rect2&, eng::Color) override { ++fills; }
    void draw_texture(const eng::Texture&, const eng::Rect2&, const eng::Rect2&, eng::Color) override {
        ++draws;
    }
    void draw_geometry(const eng::Texture*, std::span<const Vertex>, std::span<const int>) override {
        ++geometry;
    }
    void set_output_size(eng::Vector2 size) override { size_ = size; }
    eng::Vector2 get_output_size() const override { return size_; }
    std::shared_ptr<eng::Image> capture() override { return nullptr; }

    int textures_made = 0;
    int fills = 0;
    int draws = 0;
    int geometry = 0;

private:
    eng::Texture* target_ = nullptr;
    eng::Vector2 size_{2560, 1440};
};
