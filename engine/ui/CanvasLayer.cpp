#include "engine/ui/CanvasLayer.h"

#include "engine/core/SceneTree.h"
#include "engine/ui/Gui.h"

namespace eng {

void CanvasLayer::bind_methods(MethodTable& t) {
    t.bind_property("layer", &CanvasLayer::get_layer, &CanvasLayer::set_layer);
    t.bind_property("visible", &CanvasLayer::is_visible, &CanvasLayer::set_visible);
}

void CanvasLayer::set_layer(int layer) {
    if (layer == layer_)
        return;
    layer_ = layer;
    if (is_inside_tree())
        Gui::of(get_tree())->queue_roots();
}

void CanvasLayer::set_visible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    if (is_inside_tree())
        Gui::of(get_tree())->queue_roots();
}

} // namespace eng
