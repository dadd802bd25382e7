#pragma once

#include "engine/ui/Container.h"

namespace eng {

// Children in a row at their minimum sizes that wraps onto the next line when it is full.
class FlowContainer : public Container {
    ENG_CLASS(FlowContainer, Container)
public:
    FlowContainer();
    explicit FlowContainer(std::string name);

    // The widest child; the height follows from the width the flow was last laid out at.
    Vector2 get_minimum_size() const override;

protected:
    void sort() override;

private:
    double flowed_height_ = 0;
};

} // namespace eng
