#pragma once

#include "engine/ui/Container.h"

namespace eng {

// Its children fill it less the theme's margins (margin_left, margin_top, margin_right, margin_bottom).
class MarginContainer : public Container {
    ENG_CLASS(MarginContainer, Container)
public:
    MarginContainer();
    explicit MarginContainer(std::string name);
    Vector2 get_minimum_size() const override;

protected:
    void sort() override;

private:
    Rect2 inner() const;
};

} // namespace eng
