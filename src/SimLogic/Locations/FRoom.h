#pragma once

#include "SimLogic/ConditionParser/FuncCall.h"
#include "engine/core/Node.h"
#include "engine/core/Variant.h"

#include <string>
#include <vector>

// A room of a home view, shown while its display preconditions hold. The simulation is the service
// "Sim" under the tree's root.
class FRoom : public eng::Node {
    ENG_CLASS(FRoom, eng::Node)
public:
    explicit FRoom(std::string name = "FRoom") : eng::Node(std::move(name)) {}
    static void bind_methods(eng::MethodTable& t);

    // Parses the source (one call per line) into display_preconds; false, keeping the conditions it
    // had, when a line is faulty (each said on the console as "#n: message").
    bool set_display_preconds_source(const std::string& source);
    // visible = every display precondition holds (all are evaluated; none means visible). Outside a
    // tree with a simulation, only a room without conditions is visible.
    void update_visibility();

    std::string thumbnail;
    eng::Dictionary options;
    std::vector<FuncCall> display_preconds;
    std::string display_preconds_source;
    bool visible = false;
};
