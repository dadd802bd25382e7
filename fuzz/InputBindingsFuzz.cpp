// The input section of a settings file: any text leaves a usable map behind.
#include "engine/core/Console.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputMap.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Console::set_quiet(true);
    // A fresh default map for each input, so bindings loaded from one text cannot leak into the
    // next.
    eng::InputMap map = eng::InputMap::with_defaults();
    map.load_bindings(std::string_view(reinterpret_cast<const char*>(data), size), "settings.cfg");
    for (const std::string& action : map.get_actions())
        for (const eng::InputMap::Binding& b : map.get_bindings(action)) {
            eng::InputMap::Binding again;
            std::string error;
            // A binding must come back equal from its own text, whether it was loaded or left from
            // the defaults; otherwise saving and loading would change it.
            if (!eng::InputMap::Binding::parse(b.to_text(), again, error) || !(again == b))
                std::abort();
        }
    return 0;
}
