#include "Main/InputBlocker.h"

void InputBlocker::bind_methods(eng::MethodTable& t) {
    t.bind("show", &InputBlocker::show);
    t.bind("hide", &InputBlocker::hide);
    t.bind("is_visible", &InputBlocker::is_visible);
}
