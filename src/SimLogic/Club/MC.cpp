/*
 * Holds the main character's name and finds the matching character node. Only the name is saved;
 * the pointer is looked up when the node becomes ready.
 */
#include "SimLogic/Club/MC.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/SimGame/Sim.h"

void MC::bind_methods(eng::MethodTable& t) {
    t.bind<&MC::change_name>("change_name");
}

void MC::change_name(const std::string& new_name) {
    mc_name = new_name;
    mc_name_changed.emit(mc_name);
}

void MC::deserialize(const eng::Dictionary& data) {
    if (const eng::Variant* v = data.find("mc_name"))
        mc_name = v->as_string(mc_name);
}

void MC::on_ready() {
    SimManager::on_ready();
    // The path is resolved starting from this node. mc stays null when the path is empty, and
    // becomes null when the node found is not a Character.
    if (Sim* sim = get_sim(); sim && !mc_path.empty())
        mc = dynamic_cast<Character*>(sim->get_node_from(*this, mc_path));
}
