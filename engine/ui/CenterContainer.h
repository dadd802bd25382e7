#pragma once

#include "engine/ui/Container.h"

namespace eng {

// Its children at their minimum sizes in its middle.
class CenterContainer : public Container {
    ENG_CLASS(CenterContainer, Container)
public:
    CenterContainer();
    explicit CenterContainer(std::string name);
    Vector2 get_minimum_size() const override;

protected:
    void sort() override;
};

} // namespace eng
