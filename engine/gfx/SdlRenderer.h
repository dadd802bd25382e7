#pragma once

#include "engine/gfx/Renderer.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

class SdlTexture;

// A Renderer on an SDL_Renderer: the window's (OpenGL when SDL has it, else any renderer SDL offers) and,
// through SoftwareRenderer, one into a surface. The screen's frame is drawn into a render target of the
// output size and copied to the output when it ends, so capture() reads the frame the player saw even
// after the window's buffers were swapped.
class SdlRenderer : public Renderer {
public:
    // The window's renderer; nullptr and a console line when SDL can make none.
    static std::unique_ptr<SdlRenderer> create_for_window(SDL_Window* window, bool vsync);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::string_view get_name() const override { return name_; }

    TextureRef create_texture(const Image& image) override;
    TextureRef create_streaming_texture(int width, int height) override;
    bool update_texture(Texture& texture, const Image& image) override;
    TextureRef create_blank_texture(int width, int height) override;
    bool update_texture_rows(Texture& texture, const Image& image, int first, int count) override;
    TextureRef create_render_target(int width, int height) override;

    void begin_frame(Color clear) override;
    void end_frame() override;
    bool begin_partial_frame(const Rect2& area, Color clear) override;
    void set_target(Texture* target) override;
    Texture* get_target() const override { return target_; }
    void clear(Color color) override;
    void set_clip(const Rect2* clip) override;
    void set_blend_mode(BlendMode mode) override;

    void fill_rect(const Rect2& rect, Color color) override;
    void draw_texture(const Texture& texture, const Rect2& src, const Rect2& dst, Color modulate) override;
    void draw_geometry(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;

    void set_output_size(Vector2 size) override;
    Vector2 get_output_size() const override { return output_size_; }
    std::shared_ptr<Image> capture() override;

    // False when the renderer cannot change it.
    bool set_vsync(bool vsync);
    int get_max_texture_size() const { return max_texture_size_; }

protected:
    // Takes the renderer; nullptr leaves this renderer unusable (is_valid false).
    explicit SdlRenderer(SDL_Renderer* renderer);
    // Frees the SDL renderer (and with it every texture) now; a derived renderer whose surface the SDL
    // renderer draws into calls it before freeing the surface.
    void destroy();

private:
    TextureRef make_texture(int width, int height, int access, const char* what);
    // The texture as this renderer's, or nullptr (with a console line) when it is another's.
    const SdlTexture* own(const Texture& texture) const;
    Rect2 to_output(const Rect2& r) const;
    Vector2 to_output(Vector2 p) const;
    void apply_target();
    bool ensure_frame();

    SDL_Renderer* renderer_;
    // Textures hold a weak copy: once this goes they no longer free themselves.
    std::shared_ptr<void> alive_;
    std::string name_;
    Vector2 output_size_;
    TextureRef frame_;
    Texture* target_ = nullptr;
    BlendMode blend_ = BlendMode::BLEND;
    int max_texture_size_ = 0;
    bool has_frame_ = false;
    // A partial frame's area, in output pixels of the frame; every clip is cut to it.
    std::optional<Rect2> partial_;
};

} // namespace eng
