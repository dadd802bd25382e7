#include "Global/Persistent/Persistent.h"
#include "Global/Persistent/SeenLines.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"
#include "engine/core/Console.h"
#include "engine/io/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace eng;

namespace {

struct World {
    World() {
        Console::set_quiet(true);
        FFParser parser;
        walk.reset(parser.to_event("One.\n+ Go\n\tTwo.\nThree.\n", "walk.flfl").event.release());
        walk->init();
    }
    // A store that is never written: its folder cannot be made.
    Persistent store{"/nonexistent/Persistent"};
    std::shared_ptr<FFEvent> walk;
};

} // namespace

// The value of [SeenLines] walk as a store file holds it: whatever it is, reading it never fails, a line
// marked is seen, and what is written is read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    IniFile file;
    if (file.parse(std::string_view(reinterpret_cast<const char*>(data), size), "Persistent") != OK)
        return 0;
    world.store.set_value(SeenLines::SECTION, "walk", file.get_value(SeenLines::SECTION, "walk"));
    const FFNode* one = world.walk->get_node("0");
    const FFNode* two = world.walk->get_node("Choice0:0");
    {
        SeenLines seen(&world.store);
        seen.is_seen(two);
        seen.mark(one);
        if (!seen.is_seen(one))
            std::abort();
        seen.flush();
    }
    SeenLines again(&world.store);
    if (!again.is_seen(one))
        std::abort();
    return 0;
}
