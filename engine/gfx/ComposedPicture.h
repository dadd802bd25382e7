#pragma once

#include "engine/core/Variant.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/ProjectedQuad.h"
#include "engine/gfx/Rect2.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/Transform2D.h"

#include <cstdint>
#include <memory>

namespace eng {

class BlurChain;
class Pixelator;
class Renderer;

// A draw list made into a picture of its own (a render target) and shown through an effect: blurred,
// pixelated, tinted, or on a projected quad in 3D. The picture is made again only when asked (render);
// showing it costs one textured draw (or the quad's mesh). Composed canvas layers and composed control
// subtrees both show themselves through one.
class ComposedPicture {
public:
    enum class Effect { NONE, BLUR, PIXELATE, TINT, QUAD };

    // How the picture is shown. The setters clamp and answer whether the value changed.
    class Look {
    public:
        Effect get_effect() const { return effect_; }
        bool set_effect(Effect effect);
        // BLUR: how many times the picture is halved (1..BlurChain::MAX_LEVELS).
        int get_blur_levels() const { return blur_levels_; }
        bool set_blur_levels(int levels);
        // PIXELATE: the side of a cell in the picture's pixels.
        int get_pixel_size() const { return pixel_size_; }
        bool set_pixel_size(int size);
        // Multiplies the shown picture (every effect; the whole of TINT).
        Color get_tint() const { return tint_; }
        bool set_tint(Color tint);
        // QUAD: where the picture floats, in the coordinates of the list it is shown in.
        ProjectedQuad& get_quad() { return quad_; }
        const ProjectedQuad& get_quad() const { return quad_; }

    private:
        Effect effect_ = Effect::NONE;
        int blur_levels_ = 4;
        int pixel_size_ = 16;
        Color tint_{1, 1, 1, 1};
        ProjectedQuad quad_;
    };

    ComposedPicture();
    ~ComposedPicture();
    ComposedPicture(const ComposedPicture&) = delete;
    ComposedPicture& operator=(const ComposedPicture&) = delete;

    // Whether render must run before the next show: nothing made yet, another renderer or size.
    bool needs_render(const Renderer& renderer, int width, int height) const;
    // Plays the list into the picture (width x height pixels) through to_target, then makes what the
    // look shows of it. Leaves the renderer drawing where it drew. False when no target can be made.
    bool render(Renderer& renderer, const DrawList& list, int width, int height, const Transform2D& to_target,
                const Look& look);
    // Shows the picture on the four corners (clockwise from the top-left, in the current target's
    // coordinates), times the modulation; QUAD shows the quad instead, through to_target.
    void show(Renderer& renderer, const Vector2 (&corners)[4], const Look& look, Color modulate,
              const Transform2D& to_target = {});
    // The quad moved or turned: its mesh is built again at the next show.
    void quad_moved() { quad_color_ = {-1, -1, -1, -1}; }
    // What show draws (nullptr before the first render), for tests and tools.
    const Texture* get_shown() const { return shown_.get(); }

private:
    const Renderer* renderer_ = nullptr;
    TextureRef target_;
    TextureRef shown_;
    std::unique_ptr<BlurChain> blur_;
    std::unique_ptr<Pixelator> pixels_;
    DrawList quad_;
    Color quad_color_{-1, -1, -1, -1};
};

// A picture that lies in a draw list as one command (DrawList::surface): the list of its content, in its
// own space from (0, 0) to its size, made into a picture when the content changed.
struct ComposedSurface {
    DrawList content;
    Vector2 size;
    ComposedPicture::Look look;
    ComposedPicture picture;
    // The content or the look changed since the picture was made.
    bool dirty = true;
    // Pictures made so far.
    uint64_t renders = 0;

    // Makes the picture again when it must (and every surface inside it first), at `scale` pixels per
    // unit of its space. True when something was made.
    bool prepare(Renderer& renderer, Vector2 scale);
};

} // namespace eng
