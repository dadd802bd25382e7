/*
 * Parses the input bytes as markup, lays the result out at widths 0, 1 and 160, and hit tests each
 * layout at the corner, at a nearby point and far off. An index out of range traps; other results
 * are only computed, so that a crash in them shows.
 */
#include "engine/core/Console.h"
#include "engine/text/RichText.h"
#include "engine/text/TextServer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Feeds arbitrary markup to the rich-text reader, lays it out wrapped and unwrapped, and hit tests it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Console::set_quiet(true), true);
    (void)quiet;
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    const eng::RichText text = eng::RichText::parse(markup);
    eng::TextServer& server = eng::TextServer::get();
    for (double width : {0.0, 1.0, 160.0}) {
        eng::TextLayout::Params params;
        params.width = width;
        params.font_size = 16;
        const eng::TextLayout layout = server.layout(text, params);
        for (eng::Vector2 p : {eng::Vector2{0, 0}, eng::Vector2{50, 10}, eng::Vector2{1e6, 1e6}}) {
            const int url = layout.url_at(p);
            // The cast keeps the comparison signed: an index of -1 passes here, while against an
            // unsigned size it would turn huge and trap.
            if (url >= static_cast<int>(layout.get_urls().size()))
                __builtin_trap();
            const int index = layout.char_at(p);
            if (index < 0 || index > layout.get_char_count())
                __builtin_trap();
            layout.caret_rect(index);
        }
    }
    return 0;
}
