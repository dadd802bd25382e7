/*
 * Keeps a node registered by name with its Sim while it is in the tree: entering registers it, a
 * rename moves the entry and leaving removes it.
 */
#include "SimLogic/SimNode/SimNode.h"

#include "SimLogic/SimGame/Sim.h"

void SimNode::bind_methods(eng::MethodTable& t) {
    t.bind<&SimNode::reset>("reset");
    t.bind<&SimNode::serialize>("serialize");
    t.bind<&SimNode::deserialize>("deserialize");
    t.bind<&SimNode::get_dict>("get_dict");
    t.bind<&SimNode::trname>("trname");
    t.bind<&SimNode::get_tr_property>("get_tr_property");
}

bool SimNode::is_tr_property_translated(const std::string& property) const {
    const std::string key = get_tr_property(property);
    return !sim_ || sim_->tr(key) == key;
}

std::string SimNode::to_string() const {
    return std::string("(") + get_class() + ": " + get_name() + ")";
}

SimNode::SimNode() {
    connect(renamed, [this] {
        if (!sim_)
            return;
        // The old entry is removed under registered_name_, because get_name() already gives the
        // new name.
        sim_->unregister_sim_node(registered_name_, *this);
        register_name();
    });
}

void SimNode::register_name() {
    registered_name_ = get_name();
    sim_->register_sim_node(registered_name_, *this);
}

void SimNode::on_enter_tree() {
    sim_ = Sim::of(*this);
    if (sim_)
        register_name();
}

void SimNode::on_ready() {
    add_to_group("reset_on_new_game");
    add_to_group("serializable");
    add_to_group(get_class());
}

void SimNode::on_exit_tree() {
    // ~Sim() sets sim_ to null beforehand, so nodes leaving with a dying root do not touch its
    // registry.
    if (sim_)
        sim_->unregister_sim_node(registered_name_, *this);
    sim_ = nullptr;
}
