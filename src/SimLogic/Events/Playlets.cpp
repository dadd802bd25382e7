/*
 * Offers playlets character by character: the chance comes from a configurable expression, and
 * each character found in the main plans gets at most one draw per fill. The event picked goes to
 * its own location, so several characters can send playlets to the same place.
 */
#include "SimLogic/Events/Playlets.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"

#include <muParser.h>

double Playlets::get_chance_per_character() const {
    Sim* root = sim();
    // The parser keeps a pointer to this variable, so it must outlive the evaluation. With 5
    // characters the default expression gives -0.21 + 0.925 = 0.715.
    double known = root ? static_cast<double>(root->character().mp_characters.size()) : 0.0;
    try {
        mu::Parser parser;
        parser.DefineVar("known_characters_count", &known);
        parser.SetExpr(expression_str);
        return parser.Eval();
    } catch (const mu::Parser::exception_type& e) {
        eng::Console::printf_error("[Playlets] the chance expression \"{}\" cannot be evaluated: {}",
                                   expression_str, e.GetMsg());
        return 0.0;
    }
}

void Playlets::fill_slots() {
    Sim* root = sim();
    if (!root)
        return;
    const double chance = get_chance_per_character();
    std::vector<Event*> pool;
    for (const Entry& entry : get_table()) {
        auto* character = dynamic_cast<Character*>(entry.owner);
        if (!character || !root->character().has_charater_in_mp(character))
            continue;
        pool.clear();
        // The table is keyed by character here, so the location has to be checked for each event.
        for (Event* e : entry.events)
            if (e->triggerable && e->location && e->location->visible)
                pool.push_back(e);
        if (pool.empty())
            continue;
        if (root->random().randf() < chance) {
            Event* picked =
                pool[static_cast<size_t>(root->random().pick_index(static_cast<int64_t>(pool.size())))];
            picked->location->fill_slot(picked);
        }
    }
}
