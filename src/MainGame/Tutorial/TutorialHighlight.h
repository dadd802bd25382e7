#pragma once

#include "engine/ui/Control.h"

// A glowing ring a tutorial step moves onto the element it explains. Named after that element, so the
// element's anchor finds it.
class TutorialHighlight : public eng::Control {
    ENG_CLASS(TutorialHighlight, eng::Control)
public:
    static constexpr double SIZE = 200;

    explicit TutorialHighlight(std::string name);

protected:
    void on_draw(eng::Canvas& canvas) override;
};
