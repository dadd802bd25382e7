/*
 * Builds the YAML text of a synthetic city whose size is set by three counts, appending
 * characters, then locations, then events. Events point at the generated names through a modulo,
 * so locations must be above zero when there are events, and characters too when there are
 * playlets.
 */
#pragma once

#include <fmt/format.h>

#include <string>

// A city written as authors write one: locations with slots, characters, and playlets and scavs with
// typical preconditions and results spread over the locations.
inline std::string generated_city(int events, int locations, int characters) {
    std::string y = "Characters:\n  inti_base: 5\n  children:\n";
    // Doubled braces are fmt's escape for one brace, so the first entry ends in {class: Character,
    // name: C0}.
    for (int c = 0; c < characters; ++c)
        y += fmt::format("    - {{class: Character, name: C{}}}\n", c);
    y += "Locations:\n  children:\n";
    for (int l = 0; l < locations; ++l)
        y += fmt::format(
            "    - {{class: Location, name: L{}, type: BUILDING, slots_setup: [PLAYLET, SCAV, PLAYLET]}}\n",
            l);
    y += "Events:\n  Playlets:\n    children:\n";
    // With 3 characters and 5 locations, playlet 7 involves C1 and takes place at L2.
    for (int e = 0; e < events / 2; ++e)
        y += fmt::format("      - class: Event\n        name: p{}\n        type: PLAYLET\n"
                         "        involvers_paths: [\"%C{}\"]\n        location_path: \"%L{}\"\n"
                         "        preconds_source: |\n          is_inti_gte C{} 0\n"
                         "          is_dayperiod [ forenoon afternoon evening ]\n"
                         "        results_source: |\n          add_inti C{} 1\n",
                         e, e % characters, e % locations, e % characters, e % characters);
    y += "  Scavs:\n    children:\n";
    // Takes what the halving left over: 5 events make 2 playlets and 3 scavs.
    for (int e = 0; e < events - events / 2; ++e)
        y += fmt::format("      - class: Event\n        name: s{}\n        type: SCAV\n"
                         "        location_path: \"%L{}\"\n        preconds_source: |\n"
                         "          has_not_seen s{}\n          is_weekday [ monday tuesday friday ]\n"
                         "        results_source: |\n          add_funds 10\n",
                         e, e % locations, e);
    return y;
}
