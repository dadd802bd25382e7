/*
 * Turns the value of a range into a whole number of filled cells and draws the cells side by side,
 * each in one of two theme boxes. Cell width is fixed, while the height follows the control.
 */
#include "MainGame/Controls/GridProgressBar.h"

#include "engine/ui/Canvas.h"

#include <cmath>

GridProgressBar::GridProgressBar(std::string name) : Range(std::move(name)) {
    set_step(0);
    set_mouse_filter(MouseFilter::IGNORE);
}

int GridProgressBar::filled_cells() const {
    if (get_max() <= get_min())
        return 0;
    // Rounds to the nearest cell, halves upwards: a ratio of 0.25 gives 2.5 and fills 3, while
    // 0.04 fills none.
    return static_cast<int>(std::lround(get_ratio() * GRID_COUNT));
}

eng::Vector2 GridProgressBar::get_minimum_size() const {
    return {GRID_COUNT * GRID_WIDTH + (GRID_COUNT - 1) * SEPARATION, GRID_WIDTH};
}

void GridProgressBar::on_draw(eng::Canvas& canvas) {
    const int filled = filled_cells();
    const eng::StyleBox& fill = get_theme_stylebox("fill");
    const eng::StyleBox& empty = get_theme_stylebox("background");
    const double height = get_size().y;
    for (int i = 0; i < GRID_COUNT; ++i)
        canvas.style_box({{i * (GRID_WIDTH + SEPARATION), 0}, {GRID_WIDTH, height}},
                         i < filled ? fill : empty);
}
