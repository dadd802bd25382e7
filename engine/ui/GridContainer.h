#pragma once

#include "engine/ui/Container.h"

namespace eng {

// Children in rows of a fixed number of columns; each column as wide as its widest child, each row as
// tall as its tallest; expanding columns and rows share the room left.
class GridContainer : public Container {
    ENG_CLASS(GridContainer, Container)
public:
    explicit GridContainer(int columns = 1);
    GridContainer(std::string name, int columns);

    void set_columns(int columns);
    int get_columns() const { return columns_; }
    Vector2 get_minimum_size() const override;

protected:
    void sort() override;

private:
    void measure(std::vector<double>& widths, std::vector<double>& heights) const;
    int columns_;
};

} // namespace eng
