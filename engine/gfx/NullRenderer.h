/*
 * A renderer that accepts every drawing call and ignores it, keeping only the state that callers
 * can read back: target, output size and clear colour. A frame runs from begin_frame to end_frame,
 * and capture has a picture to give only after the first end_frame.
 */
#pragma once

#include "engine/gfx/Renderer.h"

namespace eng {

// Draws nothing: headless runs and logic tests. Textures keep their sizes, and the captured picture is
// the last frame's clear colour at the output size.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Vector2 output_size = {1600, 900}) : output_size_(output_size) {}

    std::string_view get_name() const override { return "null"; }

    TextureRef create_texture(const Image& image) override;
    TextureRef create_streaming_texture(int width, int height) override;
    bool update_texture(Texture& texture, const Image& image) override;
    TextureRef create_blank_texture(int width, int height) override {
        // No pixels are kept, so a blank texture and a streaming one are the same here, including
        // nullptr for a width or height of zero or less.
        return create_streaming_texture(width, height);
    }
    bool update_texture_rows(Texture& texture, const Image& image, int first, int count) override;
    TextureRef create_render_target(int width, int height) override;

    void begin_frame(Color clear) override;
    void end_frame() override { has_frame_ = true; }
    void set_target(Texture* target) override { target_ = target; }
    Texture* get_target() const override { return target_; }
    // Leaves clear_ alone, so the captured colour comes from begin_frame only.
    void clear(Color) override {}
    void set_clip(const Rect2*) override {}
    void set_blend_mode(BlendMode) override {}

    void fill_rect(const Rect2&, Color) override {}
    void draw_texture(const Texture&, const Rect2&, const Rect2&, Color) override {}
    void draw_geometry(const Texture*, std::span<const Vertex>, std::span<const int>) override {}

    void set_output_size(Vector2 size) override { output_size_ = size; }
    Vector2 get_output_size() const override { return output_size_; }
    std::shared_ptr<Image> capture() override;

private:
    // Defined in the .cpp file, where update_texture uses the type to recognise this renderer's
    // own textures.
    class NullTexture;

    Vector2 output_size_;
    Color clear_{0, 0, 0, 1};
    // Not owned: the caller keeps the texture alive while it is set. begin_frame puts it back to
    // null.
    Texture* target_ = nullptr;
    // Set by end_frame and not cleared again, so later captures work between frames too.
    bool has_frame_ = false;
};

} // namespace eng
