/*
 * Draws a round glow of fixed size that ignores the mouse, starts fully transparent and joins the
 * group TutorialAnchor searches.
 */
#include "MainGame/Tutorial/TutorialHighlight.h"

#include "MainGame/TutorialAnchor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/StyleBox.h"

TutorialHighlight::TutorialHighlight(std::string name) : Control(std::move(name)) {
    set_custom_minimum_size({SIZE, SIZE});
    set_offset(RIGHT, SIZE);
    set_offset(BOTTOM, SIZE);
    set_mouse_filter(MouseFilter::IGNORE);
    add_to_group(TutorialAnchor::NODES_GROUP);
    set_modulate({1, 1, 1, 0});
}

void TutorialHighlight::on_draw(eng::Canvas& canvas) {
    // A lantern's glow: a soft halo inside a thin amber ring.
    eng::StyleBox halo;
    halo.bg = {1.0, 0.81, 0.45, 0.14};
    halo.corner_radius = SIZE / 2;
    canvas.style_box({{0, 0}, {SIZE, SIZE}}, halo);
    eng::StyleBox ring;
    ring.border = {0.96, 0.64, 0.25, 1};
    ring.border_width = 4;
    ring.corner_radius = SIZE / 2 - 16;
    // Inset by 16 on each side, the box is 200 - 32 = 168 wide and its radius 100 - 16 = 84 is
    // half of that, so the ring is a circle.
    canvas.style_box({{16, 16}, {SIZE - 32, SIZE - 32}}, ring);
}
