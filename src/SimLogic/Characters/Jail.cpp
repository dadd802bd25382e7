/*
 * Keeps the two jail lists and plays jail scenes. Joining td sets a count of scenes, each scene
 * played by run_event takes one off, and at 0 the character leaves td. The count lives in its own
 * table, apart from the list, so the two must be changed and saved together.
 */
#include "SimLogic/Characters/Jail.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/CharacterList.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"

#include <algorithm>

bool Jail::add_character_to_ip(Character* c) {
    if (!c || std::find(ip.begin(), ip.end(), c) != ip.end())
        return false;
    ip.push_back(c);
    return true;
}

bool Jail::add_character_to_td(Character* c) {
    if (!c || std::find(td.begin(), td.end(), c) != td.end())
        return false;
    td.push_back(c);
    // Replaces any count left in the table by an earlier stay, so the character starts again at
    // TD_COUNT.
    set_td_left_count(c, TD_COUNT);
    return true;
}

int64_t Jail::get_td_left_count(Character* c) const {
    for (const auto& [who, count] : td_count_left_dict)
        if (who == c)
            return count;
    // No entry reads the same as a used-up count.
    return 0;
}

void Jail::set_td_left_count(Character* c, int64_t count) {
    for (auto& [who, left] : td_count_left_dict) {
        if (who == c) {
            left = count;
            return;
        }
    }
    td_count_left_dict.emplace_back(c, count);
}

bool Jail::run_event(Character* c, const std::string& sub_jail_name) {
    Sim* sim = get_sim();
    if (!c || !sim)
        return false;
    eng::Node* scenes = sim->event().get_node("Interactions/" + sub_jail_name + "/" + c->get_name());
    Event* best = nullptr;
    int64_t best_stage = 0;
    // Without a scene folder for this character the loop runs over an empty list and ends in the
    // console line below.
    for (eng::Node* child : scenes ? scenes->get_children() : std::vector<eng::Node*>{}) {
        auto* scene = dynamic_cast<Event*>(child);
        if (!scene || !scene->triggerable)
            continue;
        const int64_t stage = scene->meta.get("stage", 0).as_int();
        // Strictly greater, so the first of equal stages wins: stages 1, 3, 3 pick the first 3. A
        // scene without a stage counts as 0 and is not chosen.
        if (stage > best_stage) {
            best = scene;
            best_stage = stage;
        }
    }
    if (!best) {
        eng::Console::printf_error("[Jail] {} has no jail scene to play in {}.", c->get_name(),
                                   sub_jail_name);
        return false;
    }
    best->start(true);
    // Reached only once a scene has started, so a failed call costs no count. A character without
    // an entry, such as one only ever put on ip, is left alone.
    for (auto& [who, left] : td_count_left_dict) {
        if (who != c || left <= 0)
            continue;
        // From 5, the fifth scene brings the count to 0 and ends the stay. The entry itself
        // remains at 0; erasing from td does not disturb this loop, which walks the other vector.
        if (--left == 0)
            std::erase(td, c);
    }
    return true;
}

void Jail::reset() {
    ip.clear();
    td.clear();
}

eng::Dictionary Jail::serialize() const {
    eng::Dictionary counts;
    // Counts are keyed by node path, while the lists hold bare names; deserialize therefore adds
    // "%" to the names but uses these keys as they are.
    for (const auto& [c, count] : td_count_left_dict)
        counts.set(eng::NodePath(c->get_path()), count);
    return eng::Dictionary{{"ip_paths", CharacterList::names(ip)},
                           {"td_paths", CharacterList::names(td)},
                           {"td_count_left_dict_nodepath_as_key", counts}};
}

void Jail::deserialize(const eng::Dictionary& data) {
    Sim* sim = get_sim();
    if (!sim)
        return;
    CharacterList::read(sim, data, "ip_paths", "%", ip);
    CharacterList::read(sim, data, "td_paths", "%", td);
    if (const eng::Variant* v = data.find("td_count_left_dict_nodepath_as_key")) {
        td_count_left_dict.clear();
        for (const auto& [path, count] : v->as_dictionary())
            if (auto* c = sim->get_node_as<Character>(path.as_string()))
                set_td_left_count(c, count.as_int());
    }
}
