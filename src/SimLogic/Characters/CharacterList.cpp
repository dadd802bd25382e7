/*
 * Turns character pointers into saved names and back, keeping their order. The prefix may be added
 * on either side: writing "%" and reading with none, or the reverse, ends in the same lookup path.
 * Pointers must not be null when written.
 */
#include "SimLogic/Characters/CharacterList.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/SimGame/Sim.h"

eng::Array CharacterList::names(const std::vector<Character*>& list, const std::string& prefix) {
    eng::Array out;
    for (const Character* c : list)
        out.push_back(prefix + c->get_name());
    return out;
}

void CharacterList::read(const Sim* sim, const eng::Dictionary& data, const char* key,
                         const std::string& prefix, std::vector<Character*>& list) {
    const eng::Variant* v = data.find(key);
    if (!v || !sim)
        return;
    list.clear();
    for (const eng::Variant& name : v->as_array())
        if (auto* c = sim->get_node_as<Character>(prefix + name.as_string()))
            list.push_back(c);
}
