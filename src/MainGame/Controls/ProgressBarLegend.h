#pragma once

#include "engine/ui/Control.h"

// A swatch in the filled colour of the bar it names, so a legend never disagrees with its bar.
class ProgressBarLegend : public eng::Control {
    ENG_CLASS(ProgressBarLegend, eng::Control)
public:
    ProgressBarLegend(std::string name, const eng::Control& bar);

protected:
    void on_draw(eng::Canvas& canvas) override;

private:
    const eng::Control& bar_;
};
