#pragma once

#include "engine/ui/BoxContainer.h"

namespace eng {
class Button;
class Label;
} // namespace eng

// A message's line: the wrapping text and its × button, letting every other click through.
class MessageRow : public eng::BoxContainer {
    ENG_CLASS(MessageRow, eng::BoxContainer)
public:
    explicit MessageRow(std::string button_name);

    eng::Label* get_label() const { return label_; }
    eng::Button* get_button() const { return button_; }

private:
    eng::Label* label_;
    eng::Button* button_;
};
