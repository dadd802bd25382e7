/*
 * Parses the input as a story event and, when one comes out, sends it through the stored form and
 * back.
 */
#include "StoryMachine/FFParser.h"
#include "StoryMachine/FFStoredForm.h"

#include "engine/core/Console.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Console::set_quiet(true);
    FFParser parser;
    FFParseResult r = parser.to_event(std::string_view(reinterpret_cast<const char*>(data), size),
                                      "stories/en_US/Episode/fuzz.flfl");
    if (r.event) {
        r.event->init();
        r.event->get_cgs();
        std::string error;
        // Whatever the parser accepts must survive encoding: a failed decode traps, and the
        // restored event must also stand init.
        auto back = FFStoredForm::decode(FFStoredForm::encode(*r.event), error);
        if (!back)
            __builtin_trap();
        back->init();
    }
    return 0;
}
