#pragma once

#include "engine/core/Node.h"

namespace eng {

// Puts the controls below it on a layer of their own: higher layers draw above lower ones and take the
// pointer first, whatever their place in the tree (overlays above the screens).
class CanvasLayer : public Node {
    ENG_CLASS(CanvasLayer, Node)
public:
    CanvasLayer() = default;
    explicit CanvasLayer(std::string name, int layer = 1) : Node(std::move(name)), layer_(layer) {}
    static void bind_methods(MethodTable& t);

    void set_layer(int layer);
    int get_layer() const { return layer_; }
    void set_visible(bool visible);
    bool is_visible() const { return visible_; }

private:
    int layer_ = 1;
    bool visible_ = true;
};

} // namespace eng
