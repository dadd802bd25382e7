/*
 * Takes one input through parsing, lookup and formatting. No result is compared, so a run fails
 * only by crashing or tripping a sanitizer.
 */
#include "engine/core/Console.h"
#include "engine/io/NamedFormat.h"
#include "engine/io/PoCatalogue.h"
#include "engine/io/TranslationServer.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

// Feeds arbitrary text to the .po reader, then looks up what it read and fills placeholders with it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Console::set_quiet(true), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto catalogue = std::make_shared<eng::PoCatalogue>();
    if (catalogue->parse(text, "fuzz.po") != eng::OK)
        return 0;
    // A catalogue without a locale gets a made-up one, so that the server can be set to the same
    // locale and look in it.
    if (catalogue->locale().empty())
        catalogue->set_locale("xx");
    eng::TranslationServer server;
    server.add_catalogue(catalogue);
    server.set_locale(catalogue->locale());
    for (std::string_view key : {"a", "k", "", "msgid"}) {
        std::string t = server.tr(key);
        // Besides small counts these include 11, 22 and 101, which some languages' plural rules
        // treat specially, and both ends of the range: INT64_MIN cannot be negated without
        // overflow.
        for (int64_t n : std::initializer_list<int64_t>{0, 1, 2, 5, 11, 22, 101, -1, INT64_MIN, INT64_MAX})
            t += server.tr_n(key, "p", n);
        // The translated text itself serves as the format, so placeholders come from the input,
        // while the values are one string and one number.
        eng::NamedFormat::format_named(t, eng::Dictionary{{"MC", "Ren"}, {"a", 1}});
    }
    for (int64_t n : std::initializer_list<int64_t>{0, 1, 2, 3, 7, -7, INT64_MIN})
        catalogue->plural_forms().index(n);
    return 0;
}
