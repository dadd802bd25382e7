/*
 * Keeps a layer's order, visibility and composed look, and tells the Gui what to redo when one
 * changes. A new order or visibility queues the roots, while a new look queues only the
 * composition of this layer number. Outside the tree the values are just stored.
 */
#include "engine/ui/CanvasLayer.h"

#include "engine/core/SceneTree.h"
#include "engine/ui/Gui.h"

namespace eng {

void CanvasLayer::bind_methods(MethodTable& t) {
    t.bind_property("layer", &CanvasLayer::get_layer, &CanvasLayer::set_layer);
    t.bind_property("visible", &CanvasLayer::is_visible, &CanvasLayer::set_visible);
    t.bind_property("tint", &CanvasLayer::get_tint, &CanvasLayer::set_tint);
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

void CanvasLayer::composition_changed() {
    if (is_inside_tree())
        Gui::of(get_tree())->queue_composition(layer_);
}

void CanvasLayer::set_effect(Effect effect) {
    // The look's setter decides whether anything is queued; the other look setters follow the same
    // pattern.
    if (look_.set_effect(effect))
        composition_changed();
}

void CanvasLayer::set_blur_levels(int levels) {
    if (look_.set_blur_levels(levels))
        composition_changed();
}

void CanvasLayer::set_pixel_size(int size) {
    if (look_.set_pixel_size(size))
        composition_changed();
}

void CanvasLayer::set_tint(Color tint) {
    if (look_.set_tint(tint))
        composition_changed();
}

// Edits made through get_quad() go unnoticed until the caller reports them here.
void CanvasLayer::quad_changed() {
    composition_changed();
}

} // namespace eng
