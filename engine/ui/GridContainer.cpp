/*
 * Arranges children row by row in a fixed number of columns. Both the minimum size and the
 * placement start from measure, which finds the widest child of each column and the tallest of
 * each row; sort then hands the room beyond that minimum to the expanding columns and rows and
 * gives each child its whole cell.
 */
#include "engine/ui/GridContainer.h"

#include <algorithm>
#include <numeric>

namespace eng {

GridContainer::GridContainer(int columns) : GridContainer("Grid", columns) {}

GridContainer::GridContainer(std::string name, int columns)
    : Container(std::move(name)), columns_(std::max(1, columns)) {}

void GridContainer::set_columns(int columns) {
    // At least one column, because the count is a divisor in measure and sort.
    columns_ = std::max(1, columns);
    queue_sort();
}

void GridContainer::measure(std::vector<double>& widths, std::vector<double>& heights) const {
    const std::vector<Control*> kids = get_sortable_children();
    const size_t cols = static_cast<size_t>(columns_);
    // Five children in 3 columns give 3 widths and (5 + 2) / 3 = 2 heights. Two children give only
    // 2 widths, so the unused third column adds no separation.
    widths.assign(std::min(cols, kids.size()), 0);
    heights.assign((kids.size() + cols - 1) / cols, 0);
    for (size_t i = 0; i < kids.size(); ++i) {
        const Vector2 m = kids[i]->get_combined_minimum_size();
        widths[i % cols] = std::max(widths[i % cols], m.x);
        heights[i / cols] = std::max(heights[i / cols], m.y);
    }
}

Vector2 GridContainer::get_minimum_size() const {
    std::vector<double> w, h;
    measure(w, h);
    const double hs = get_theme_constant("h_separation"), vs = get_theme_constant("v_separation");
    return {
        std::accumulate(w.begin(), w.end(), 0.0) + (w.empty() ? 0 : hs * static_cast<double>(w.size() - 1)),
        std::accumulate(h.begin(), h.end(), 0.0) + (h.empty() ? 0 : vs * static_cast<double>(h.size() - 1))};
}

void GridContainer::sort() {
    const std::vector<Control*> kids = get_sortable_children();
    std::vector<double> w, h;
    measure(w, h);
    if (kids.empty())
        return;
    const size_t cols = static_cast<size_t>(columns_);
    const double hs = get_theme_constant("h_separation"), vs = get_theme_constant("v_separation");
    // A column expands when any child in it expands; rows likewise.
    std::vector<bool> wide(w.size(), false), tall(h.size(), false);
    for (size_t i = 0; i < kids.size(); ++i) {
        if (kids[i]->get_h_size_flags() & SIZE_EXPAND)
            wide[i % cols] = true;
        if (kids[i]->get_v_size_flags() & SIZE_EXPAND)
            tall[i / cols] = true;
    }
    // Splits the room evenly among the growing entries: 30 over two columns adds 15 to each.
    // Without room the lengths stay at their minimum and the grid runs past its rectangle.
    auto share = [](std::vector<double>& lengths, const std::vector<bool>& grow, double room) {
        const auto n = std::count(grow.begin(), grow.end(), true);
        if (n == 0 || room <= 0)
            return;
        for (size_t i = 0; i < lengths.size(); ++i)
            if (grow[i])
                lengths[i] += room / static_cast<double>(n);
    };
    // The minimum already counts the separations, so what is left is purely room to grow.
    const Vector2 min = get_minimum_size();
    share(w, wide, get_size().x - min.x);
    share(h, tall, get_size().y - min.y);
    double y = 0;
    for (size_t row = 0; row < h.size(); ++row) {
        double x = 0;
        for (size_t col = 0; col < w.size(); ++col) {
            const size_t i = row * cols + col;
            // The last row may have fewer children than columns.
            if (i < kids.size())
                fit_child_in_rect(kids[i], {{x, y}, {w[col], h[row]}});
            x += w[col] + hs;
        }
        y += h[row] + vs;
    }
}

} // namespace eng
