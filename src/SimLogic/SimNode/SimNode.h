#pragma once

#include "engine/core/Node.h"
#include "engine/core/Variant.h"

#include <string>

class Sim;

// Base of every content object of the simulation: characters, factions, locations, club upgrades
// and events. Its name is unique in the simulation tree and found from the root as "%" + name.
class SimNode : public eng::Node {
    ENG_CLASS(SimNode, eng::Node)
public:
    // Authoring identifier, "UID-<class word>-<unix seconds>".
    std::string uid;

    SimNode();

    static const char* static_get_class() { return "SimNode"; }
    static void bind_methods(eng::MethodTable& t);

    // Translation key of the display name.
    std::string trname() const { return get_name() + ":name"; }
    std::string get_tr_property(const std::string& property) const { return get_name() + ":" + property; }
    // True when the catalogue gives the key back unchanged, that is when it holds no text for it.
    bool is_tr_property_translated(const std::string& property) const;

    virtual void reset() {}
    virtual eng::Dictionary serialize() const { return {}; }
    virtual void deserialize(const eng::Dictionary&) {}
    // The node's state, without settings, object references or values meant for the persistent store.
    virtual eng::Dictionary get_dict() const { return serialize(); }
    // The values meant for the persistent store.
    virtual eng::Dictionary get_prstnt() const { return {}; }

    // "(Class: name)".
    virtual std::string to_string() const;

    // The simulation root above this node, or null outside a simulation.
    Sim* get_sim() const { return sim_; }

protected:
    void on_enter_tree() override;
    void on_ready() override;
    void on_exit_tree() override;

private:
    friend class Sim;
    void register_name();

    Sim* sim_ = nullptr;
    // The name the root knows this node by; a rename moves the registration.
    std::string registered_name_;
};
