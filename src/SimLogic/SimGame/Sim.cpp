#include "SimLogic/SimGame/Sim.h"

#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Characters/Factions.h"
#include "SimLogic/Characters/Jail.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/ClubUpgrades.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Club/Home.h"
#include "SimLogic/Club/MC.h"
#include "SimLogic/Club/Store.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Events/RewardInfo.h"
#include "SimLogic/Events/Tools.h"
#include "SimLogic/Locations/Locations.h"
#include "SimLogic/Sequence/Notification.h"
#include "SimLogic/Sequence/SelfCorrection.h"
#include "SimLogic/Sequence/Sequence.h"
#include "SimLogic/Sequence/UpdateUI.h"
#include "SimLogic/SimNode/SimNode.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"

Sim::Sim() {
    set_name("Sim");
    // Factions come before Characters: on reset the factions empty their member lists before the
    // characters rejoin their default factions.
    time_ = create_child<Time>();
    ap_ = create_child<AP>();
    funds_ = create_child<Funds>();
    mc_ = create_child<MC>();
    club_ = create_child<Club>();
    jail_ = create_child<Jail>();
    faction_ = create_child<Factions>();
    character_ = create_child<Characters>();
    // Locations come before Events: the event collections gather by location when they become ready.
    location_ = create_child<Locations>();
    event_ = create_child<Events>();
    club_upgrades_ = create_child<ClubUpgrades>();
    reward_ = create_child<RewardInfo>();
    home_ = create_child<Home>();
    // Stale playing flags are repaired before the turn sequence refreshes, and the displays last.
    create_child<SelfCorrection>();
    create_child<Sequence>();
    update_ui_ = create_child<UpdateUI>();
    create_child<Notification>();
    store_ = create_child<Store>();
    // After the events manager: the events have joined their type groups when it becomes ready.
    create_child<Tools>();
}

// A root deleted while inside the tree takes its children out after its own members are gone, so
// the sim nodes must not reach back to it then.
Sim::~Sim() {
    std::vector<eng::Node*> pending(get_children().begin(), get_children().end());
    while (!pending.empty()) {
        eng::Node* node = pending.back();
        pending.pop_back();
        if (auto* sim_node = dynamic_cast<SimNode*>(node))
            sim_node->sim_ = nullptr;
        pending.insert(pending.end(), node->get_children().begin(), node->get_children().end());
    }
}

Sim* Sim::of(const eng::Node& node) {
    for (eng::Node* n = node.get_parent(); n; n = n->get_parent())
        if (auto* sim = dynamic_cast<Sim*>(n))
            return sim;
    return nullptr;
}

void Sim::bind_methods(eng::MethodTable& t) {
    t.bind<&Sim::reset>("reset");
    t.bind<&Sim::start_game>("start_game");
    t.bind<&Sim::end_game>("end_game");
}

void Sim::reset() {
    if (eng::SceneTree* tree = get_tree())
        tree->call_group("reset_on_new_game", "reset");
}

SimNode* Sim::find_sim_node(std::string_view name) const {
    auto it = sim_nodes_.find(name);
    return it == sim_nodes_.end() ? nullptr : it->second;
}

eng::Node* Sim::get_node(std::string_view path) const {
    return get_node_from(*this, path);
}

eng::Node* Sim::get_node_from(const eng::Node& base, std::string_view path) const {
    if (!path.starts_with('%'))
        return base.get_node(path);
    path.remove_prefix(1);
    size_t slash = path.find('/');
    SimNode* node = find_sim_node(path.substr(0, slash));
    if (!node || slash == std::string_view::npos)
        return node;
    return node->get_node(path.substr(slash + 1));
}

void Sim::register_sim_node(const std::string& name, SimNode& node) {
    auto [it, inserted] = sim_nodes_.emplace(name, &node);
    if (!inserted && it->second != &node)
        eng::Console::printf_error("[Sim] sim node name {} is used twice; the first node keeps it.", name);
}

void Sim::unregister_sim_node(const std::string& name, SimNode& node) {
    auto it = sim_nodes_.find(name);
    if (it != sim_nodes_.end() && it->second == &node)
        sim_nodes_.erase(it);
}
