/*
 * Joins a manager to the tree groups chosen at construction; Sim::reset() then reaches its bound
 * reset() through "reset_on_new_game".
 */
#include "SimLogic/SimGame/SimManager.h"

#include "SimLogic/SimGame/Sim.h"

SimManager::SimManager(std::string name, Groups groups) : groups_(groups) {
    set_name(std::move(name));
}

void SimManager::bind_methods(eng::MethodTable& t) {
    t.bind<&SimManager::reset>("reset");
    t.bind<&SimManager::serialize>("serialize");
    t.bind<&SimManager::deserialize>("deserialize");
}

Sim* SimManager::get_sim() const {
    return dynamic_cast<Sim*>(get_parent());
}

void SimManager::on_ready() {
    // The groups are bits: RESET_AND_SERIALIZE (3) passes both tests, NONE passes neither.
    if (groups_ & RESET)
        add_to_group("reset_on_new_game");
    if (groups_ & SERIALIZE)
        add_to_group("serializable");
}
