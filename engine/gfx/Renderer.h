#pragma once

#include "engine/core/Variant.h"
#include "engine/gfx/Rect2.h"
#include "engine/gfx/Texture.h"

#include <memory>
#include <span>
#include <string_view>

namespace eng {

class Image;

// The drawing back end. Three kinds implement it: the window's (OpenGL through SDL, else any renderer SDL
// offers), a software renderer into a picture in memory (pixel tests), and null (logic tests: it keeps
// textures' sizes and draws nothing).
//
// Coordinates: while the target is the screen, draws are in design coordinates (DESIGN_SIZE), which the
// renderer scales into the output with the aspect kept; the visible area may extend past the design
// area on a wider or taller output (get_visible_rect). While the target is a render target, draws are in
// that target's pixels.
class Renderer {
public:
    static constexpr Vector2 DESIGN_SIZE{2560, 1440};
    enum class BlendMode { BLEND, ADD, MULTIPLY, NONE };

    struct Vertex {
        Vector2 position;
        Color color;
        // Texture coordinates in 0..1.
        Vector2 uv;

        bool operator==(const Vertex&) const = default;
    };

    virtual ~Renderer() = default;

    // "opengl", "software", "null", or the SDL renderer's name.
    virtual std::string_view get_name() const = 0;

    // --- Textures (nullptr and a console line on failure) ---
    virtual TextureRef create_texture(const Image& image) = 0;
    // A texture whose pixels change often (video frames): update_texture replaces them.
    virtual TextureRef create_streaming_texture(int width, int height) = 0;
    // False when the sizes differ or the texture is not this renderer's.
    virtual bool update_texture(Texture& texture, const Image& image) = 0;
    // A texture of pictures whose pixels come later, a band of rows at a time (update_texture_rows), so
    // that a large picture can go up over several frames.
    virtual TextureRef create_blank_texture(int width, int height) = 0;
    // Rows [first, first + count) of the image (of the texture's size) into the texture; false as
    // update_texture, or for rows outside the picture.
    virtual bool update_texture_rows(Texture& texture, const Image& image, int first, int count) = 0;
    // An off-screen surface, transparent at first.
    virtual TextureRef create_render_target(int width, int height) = 0;

    // --- A frame ---
    // Starts a frame on the screen: clears the whole output (the bars too) with the colour.
    virtual void begin_frame(Color clear) = 0;
    // Starts a frame that keeps the last one's picture and draws again only inside `area` (design
    // coordinates; every clip stays within it): a small animated item costs its own pixels. False when
    // the renderer keeps no last picture (then draw a whole frame).
    virtual bool begin_partial_frame(const Rect2& /*area*/, Color /*clear*/) { return false; }
    // Finishes and shows the frame; capture() then reads it.
    virtual void end_frame() = 0;
    // Draws go into the target; nullptr is the screen.
    virtual void set_target(Texture* target) = 0;
    virtual Texture* get_target() const = 0;
    // Clears the current target (within the clip).
    virtual void clear(Color color) = 0;
    // Limits drawing to the rectangle (current target's coordinates); nullptr lifts the limit.
    virtual void set_clip(const Rect2* clip) = 0;
    virtual void set_blend_mode(BlendMode mode) = 0;

    virtual void fill_rect(const Rect2& rect, Color color) = 0;
    // src in texture pixels; the texture's colours multiplied by modulate.
    virtual void draw_texture(const Texture& texture, const Rect2& src, const Rect2& dst, Color modulate) = 0;
    // Triangles, three indices each; texture may be nullptr for flat colours.
    virtual void draw_geometry(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;

    // --- Output ---
    // The window's drawable size in pixels; the letterbox follows it.
    virtual void set_output_size(Vector2 size) = 0;
    virtual Vector2 get_output_size() const = 0;
    // The last finished frame as the player saw it, at the output size; nullptr when there is none.
    virtual std::shared_ptr<Image> capture() = 0;

    // Where the design area lies on the output, in output pixels.
    Rect2 get_viewport() const;
    // The part of design space the output shows: the design area, widened or heightened to the output's
    // aspect.
    Rect2 get_visible_rect() const;
    // From output pixels (mouse positions) to design coordinates and back.
    Vector2 output_to_design(Vector2 p) const;
    Vector2 design_to_output(Vector2 p) const;
};

} // namespace eng
