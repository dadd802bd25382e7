#include "Main/FadeRect.h"

void FadeRect::bind_methods(eng::MethodTable& t) {
    t.bind_property("color", &FadeRect::get_color, &FadeRect::set_color);
    t.bind_property("alpha", &FadeRect::get_alpha, &FadeRect::set_alpha);
}
