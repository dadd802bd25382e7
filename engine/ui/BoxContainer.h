#pragma once

#include "engine/ui/Container.h"

namespace eng {

// Children in a row or a column, each at its minimum size along the line, the room left shared among
// the children that expand, by their stretch ratios.
class BoxContainer : public Container {
    ENG_CLASS(BoxContainer, Container)
public:
    enum class Alignment { BEGIN, CENTER, END };

    explicit BoxContainer(bool vertical = false);
    BoxContainer(std::string name, bool vertical);

    bool is_vertical() const { return vertical_; }
    void set_alignment(Alignment alignment);
    Vector2 get_minimum_size() const override;

protected:
    void sort() override;

private:
    double separation() const { return get_theme_constant("separation"); }
    bool vertical_;
    Alignment alignment_ = Alignment::BEGIN;
};

} // namespace eng
