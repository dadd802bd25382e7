#pragma once

#include "engine/ui/Container.h"

namespace eng {

// A panel drawn with the theme's "panel" style box, its children filling the box's content area.
class PanelContainer : public Container {
    ENG_CLASS(PanelContainer, Container)
public:
    PanelContainer();
    explicit PanelContainer(std::string name);
    Vector2 get_minimum_size() const override;

protected:
    void sort() override;
    void on_draw(Canvas& canvas) override;
};

} // namespace eng
