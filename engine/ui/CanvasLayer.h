#pragma once

#include "engine/core/Node.h"
#include "engine/core/Variant.h"
#include "engine/gfx/ProjectedQuad.h"

namespace eng {

// Puts the controls below it on a layer of their own: higher layers draw above lower ones and take the
// pointer first, whatever their place in the tree (overlays above the screens). Each layer keeps its own
// draw list, built again only when one of its controls changed. A layer can be composed: drawn into a
// render target of the screen's size, then shown blurred, pixelated, tinted or on a projected quad in
// 3D, with the pointer mapped back through the quad onto the layer's controls.
class CanvasLayer : public Node {
    ENG_CLASS(CanvasLayer, Node)
public:
    enum class Effect { NONE, BLUR, PIXELATE, TINT, QUAD };

    CanvasLayer() = default;
    explicit CanvasLayer(std::string name, int layer = 1) : Node(std::move(name)), layer_(layer) {}
    static void bind_methods(MethodTable& t);

    void set_layer(int layer);
    int get_layer() const { return layer_; }
    void set_visible(bool visible);
    bool is_visible() const { return visible_; }

    // --- Composition ---
    void set_effect(Effect effect);
    Effect get_effect() const { return effect_; }
    // BLUR: how many times the picture is halved (1..BlurChain::MAX_LEVELS).
    void set_blur_levels(int levels);
    int get_blur_levels() const { return blur_levels_; }
    // PIXELATE: the side of a cell in the target's pixels.
    void set_pixel_size(int size);
    int get_pixel_size() const { return pixel_size_; }
    // Multiplies the composed picture (every effect; the whole of TINT).
    void set_tint(Color tint);
    Color get_tint() const { return tint_; }
    // QUAD: where the layer's picture floats; change it through here, then call quad_changed.
    ProjectedQuad& get_quad() { return quad_; }
    const ProjectedQuad& get_quad() const { return quad_; }
    void quad_changed();

private:
    void composition_changed();

    int layer_ = 1;
    bool visible_ = true;
    Effect effect_ = Effect::NONE;
    int blur_levels_ = 4;
    int pixel_size_ = 16;
    Color tint_{1, 1, 1, 1};
    ProjectedQuad quad_;
};

} // namespace eng
