#pragma once

#include "engine/core/Variant.h"
#include "engine/gfx/Rect2.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/Transform2D.h"

#include <memory>
#include <vector>

namespace eng {

struct ComposedSurface;

// The draw commands of one frame, in the order they are drawn. Controls append to it; the renderer plays
// it. Coordinates are those of the target the list is played into (design space for the screen).
// Clips nest: each push is intersected with the one around it.
class DrawList {
public:
    enum class Op {
        FILL_RECT,
        TEXTURE,
        NINE_PATCH,
        STYLE_BOX,
        GEOMETRY,
        PUSH_CLIP,
        POP_CLIP,
        BLEND_MODE,
        SURFACE
    };

    struct Command {
        Op op = Op::FILL_RECT;
        Rect2 rect;
        Color color{1, 1, 1, 1};
        TextureRef texture;
        // TEXTURE, NINE_PATCH: the part of the texture, in its pixels (empty: all of it).
        Rect2 source;
        // NINE_PATCH: left, top, right, bottom margins in texture pixels. STYLE_BOX: corner radius
        // (margins.x) and border width (margins.y).
        double margins[4] = {0, 0, 0, 0};
        // STYLE_BOX: the border's colour.
        Color border_color{0, 0, 0, 0};
        // GEOMETRY: the triangles (indices into vertices, three a triangle). SURFACE: the four corners.
        std::vector<Renderer::Vertex> vertices;
        std::vector<int> indices;
        Renderer::BlendMode blend = Renderer::BlendMode::BLEND;
        // An animated item: its alpha is multiplied by this value as the list is played, so it can
        // pulse with no list built again.
        std::shared_ptr<const double> live_alpha;
        // SURFACE: the composed picture shown on the corners (rect: their bounds).
        std::shared_ptr<ComposedSurface> surface;

        bool operator==(const Command&) const = default;
    };

    void clear() {
        commands_.clear();
        clips_.clear();
        surfaces_.clear();
        live_alpha_.reset();
    }
    // The same commands (textures and surfaces by identity): a list recorded again that draws nothing new.
    bool operator==(const DrawList& other) const { return commands_ == other.commands_; }
    // The commands recorded from now on take their alpha from the value (nullptr: none).
    void set_live_alpha(std::shared_ptr<const double> alpha) { live_alpha_ = std::move(alpha); }
    // The box around every animated item (empty when there is none): what a live value's change redraws.
    Rect2 get_live_bounds() const;
    bool is_empty() const { return commands_.empty(); }
    const std::vector<Command>& get_commands() const { return commands_; }

    void fill_rect(const Rect2& rect, Color color);
    void texture(TextureRef texture, const Rect2& dst, Color modulate = {1, 1, 1, 1},
                 const Rect2& source = {});
    void nine_patch(TextureRef texture, const Rect2& dst, double left, double top, double right,
                    double bottom, Color modulate = {1, 1, 1, 1});
    // A rectangle with rounded corners and an inner border, antialiased enough at design size.
    void style_box(const Rect2& rect, Color fill, double corner_radius = 0, double border_width = 0,
                   Color border = {0, 0, 0, 0});
    void geometry(TextureRef texture, std::vector<Renderer::Vertex> vertices, std::vector<int> indices);
    // A four-cornered shape (clockwise from the top-left), its texture's part `uv` (0..1) spread over
    // it, each corner's colour blended across: rotated rectangles, pictures and gradients.
    void quad(TextureRef texture, const Vector2 (&corners)[4], const Color (&colors)[4],
              const Rect2& uv = {{0, 0}, {1, 1}});
    // A style box and a nine-patch seen through a transform that turns them (as triangles).
    void style_box(const Transform2D& m, const Rect2& rect, Color fill, double corner_radius,
                   double border_width, Color border);
    void nine_patch(const Transform2D& m, TextureRef texture, const Rect2& dst, const double (&margins)[4],
                    Color modulate);
    // A composed picture on four corners (clockwise from the top-left), times the modulation. Its content
    // is drawn into its picture by prepare_surfaces, before the list is played.
    void surface(std::shared_ptr<ComposedSurface> surface, const Vector2 (&corners)[4], Color modulate);
    // Makes the pictures of the list's surfaces that changed, at `scale` target pixels per unit of the
    // list's space; call it before play, outside any clip. True when a picture was made.
    bool prepare_surfaces(Renderer& renderer, Vector2 scale) const;
    void push_clip(const Rect2& clip);
    void pop_clip();
    void set_blend_mode(Renderer::BlendMode mode);
    // The area the list is seen through (the screen's part of design space), all of space until set.
    void set_bounds(const Rect2& bounds) { bounds_ = bounds; }
    // What can show of a draw made now: the bounds within every clip pushed and not popped so far.
    // Drawing that lies wholly outside it may be left out (long texts draw only their lines in it).
    Rect2 get_visible_rect() const { return clips_.empty() ? bounds_ : clips_.back(); }

    // Draws every command into the renderer's current target.
    void play(Renderer& renderer) const;
    // The same through a move and scale (design space into a render target's pixels).
    void play(Renderer& renderer, const Transform2D& to_target) const;

private:
    Command& add();

    std::vector<Command> commands_;
    std::vector<std::shared_ptr<ComposedSurface>> surfaces_;
    std::shared_ptr<const double> live_alpha_;
    Rect2 bounds_{{-1e12, -1e12}, {2e12, 2e12}};
    // The clips in force while recording, each within the one around it and the bounds.
    std::vector<Rect2> clips_;
};

} // namespace eng
