#pragma once

#include "engine/core/Node.h"
#include "engine/core/Variant.h"

#include <string>

class Sim;

// A direct child of the simulation root that holds part of the game's state. It joins
// "reset_on_new_game" and "serializable" when it becomes ready, after its own children.
class SimManager : public eng::Node {
    ENG_CLASS(SimManager, eng::Node)
public:
    enum Groups { NONE = 0, RESET = 1, SERIALIZE = 2, RESET_AND_SERIALIZE = 3 };

    SimManager(std::string name, Groups groups);
    static void bind_methods(eng::MethodTable& t);

    virtual void reset() {}
    virtual eng::Dictionary serialize() const { return {}; }
    virtual void deserialize(const eng::Dictionary&) {}

    // The root this manager belongs to, or null while it stands outside one.
    Sim* get_sim() const;

protected:
    void on_ready() override;

private:
    Groups groups_;
};
