#include "Main/InputBlocker.h"

void InputBlocker::bind_methods(eng::MethodTable& t) {
    t.bind<&InputBlocker::show>("show");
    t.bind<&InputBlocker::hide>("hide");
    t.bind<&InputBlocker::is_visible>("is_visible");
}
