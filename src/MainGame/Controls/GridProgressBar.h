#pragma once

#include "engine/ui/Range.h"

// A progress bar drawn as equal cells: filled cells in the theme's "fill" box, the rest in its
// "background" box. Bars of one stack share the cell layout, so they can be drawn over each other.
class GridProgressBar : public eng::Range {
    ENG_CLASS(GridProgressBar, eng::Range)
public:
    static constexpr int GRID_COUNT = 10;
    static constexpr double GRID_WIDTH = 16;
    static constexpr double SEPARATION = 8;

    explicit GridProgressBar(std::string name);

    // The cells filled for the value: none for an empty range.
    int filled_cells() const;
    eng::Vector2 get_minimum_size() const override;

protected:
    void on_draw(eng::Canvas& canvas) override;
};
