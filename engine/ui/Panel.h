#pragma once

#include "engine/ui/Control.h"

namespace eng {

// A panel drawn with the theme's "panel" style box; its children keep their own anchors.
class Panel : public Control {
    ENG_CLASS(Panel, Control)
public:
    Panel();
    explicit Panel(std::string name);

protected:
    void on_draw(Canvas& canvas) override;
};

} // namespace eng
