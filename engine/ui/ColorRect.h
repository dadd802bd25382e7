/*
 * Declares a control that holds one colour, white unless another is given, and paints itself with
 * it when drawn.
 */
#pragma once

#include "engine/ui/Control.h"

namespace eng {

// A rectangle of one colour.
class ColorRect : public Control {
    ENG_CLASS(ColorRect, Control)
public:
    ColorRect();
    explicit ColorRect(std::string name, Color color = {1, 1, 1, 1});
    static void bind_methods(MethodTable& t);

    void set_color(Color color);
    Color get_color() const { return color_; }

protected:
    void on_draw(Canvas& canvas) override;

private:
    Color color_;
};

} // namespace eng
