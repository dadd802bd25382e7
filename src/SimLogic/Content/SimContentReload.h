#pragma once

#include <string>
#include <vector>

class Sim;

// A city file edited while the game runs: the conditions of the freshly read city (each event's
// preconditions and results and its count limit, each location's display and click conditions and its
// stories, each club upgrade's preconditions) go into the running city's nodes of the same names,
// whose state (seen, counts, relationship values, funds, the clock) stays as it is. A change the
// running city cannot take that way (a node added, gone or of another class) is refused with the reason.
class SimContentReload {
public:
    struct Outcome {
        bool applied = false;
        // Why nothing was applied; "" when it was.
        std::string reason;
        // The nodes whose conditions changed.
        std::vector<std::string> changed;
    };

    static Outcome apply(Sim& running, const Sim& fresh);
};
