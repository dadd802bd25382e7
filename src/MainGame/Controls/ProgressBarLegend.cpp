/*
 * Draws a small square in the "fill" style of another control, looked up at each draw. The bar is
 * held by reference, so it has to outlive the legend.
 */
#include "MainGame/Controls/ProgressBarLegend.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/StyleBox.h"

ProgressBarLegend::ProgressBarLegend(std::string name, const eng::Control& bar)
    : Control(std::move(name)), bar_(bar) {
    set_custom_minimum_size({16, 16});
    set_v_size_flags(SIZE_SHRINK_CENTER);
    set_mouse_filter(MouseFilter::IGNORE);
}

void ProgressBarLegend::on_draw(eng::Canvas& canvas) {
    // A copy, so that rounding the corners leaves the theme's own box unchanged.
    eng::StyleBox swatch = bar_.get_theme_stylebox("fill");
    swatch.corner_radius = 4;
    canvas.style_box({{0, 0}, get_size()}, swatch);
}
