#pragma once

#include "engine/core/Node.h"
#include "engine/core/Variant.h"
#include "engine/gfx/ComposedPicture.h"

namespace eng {

// Puts the controls below it on a layer of their own: higher layers draw above lower ones and take the
// pointer first, whatever their place in the tree (overlays above the screens). Each layer keeps its own
// draw list, built again only when one of its controls changed. A layer can be composed: drawn into a
// render target of the screen's size, then shown blurred, pixelated, tinted or on a projected quad in
// 3D, with the pointer mapped back through the quad onto the layer's controls.
class CanvasLayer : public Node {
    ENG_CLASS(CanvasLayer, Node)
public:
    using Effect = ComposedPicture::Effect;

    CanvasLayer() = default;
    explicit CanvasLayer(std::string name, int layer = 1) : Node(std::move(name)), layer_(layer) {}
    static void bind_methods(MethodTable& t);

    void set_layer(int layer);
    int get_layer() const { return layer_; }
    void set_visible(bool visible);
    bool is_visible() const { return visible_; }

    // --- Composition ---
    void set_effect(Effect effect);
    Effect get_effect() const { return look_.get_effect(); }
    // BLUR: how many times the picture is halved (1..BlurChain::MAX_LEVELS).
    void set_blur_levels(int levels);
    int get_blur_levels() const { return look_.get_blur_levels(); }
    // PIXELATE: the side of a cell in the target's pixels.
    void set_pixel_size(int size);
    int get_pixel_size() const { return look_.get_pixel_size(); }
    // Multiplies the composed picture (every effect; the whole of TINT).
    void set_tint(Color tint);
    Color get_tint() const { return look_.get_tint(); }
    // QUAD: where the layer's picture floats; change it through here, then call quad_changed.
    ProjectedQuad& get_quad() { return look_.get_quad(); }
    const ProjectedQuad& get_quad() const { return look_.get_quad(); }
    void quad_changed();
    const ComposedPicture::Look& get_look() const { return look_; }

private:
    void composition_changed();

    int layer_ = 1;
    bool visible_ = true;
    ComposedPicture::Look look_;
};

} // namespace eng
