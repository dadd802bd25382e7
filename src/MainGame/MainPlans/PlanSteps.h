#pragma once

#include <string>
#include <vector>

class Character;
class Event;
class FuncCall;
class Sim;

// The sentences of a plan: what stands between the player and a character's next love event, or the
// club's next level, made from the event's own preconditions. The step trees of the plans panel draw
// these rows; they only read the simulation.
class PlanSteps {
public:
    struct Row {
        int depth = 0;
        std::string text;
        // Whether the precondition holds now; root rows count as met.
        bool met = true;
    };

    // The love-event tree of a character: a root row, then one row per step still worth telling.
    static std::vector<Row> for_character(Sim& sim, const Character& character);
    // The club's level-up tree.
    static std::vector<Row> for_club(Sim& sim);

private:
    enum class Tree { LOVE, CLUB };

    static void add_steps(Sim& sim, const Event& event, const Character* card, Tree tree,
                          std::vector<Row>& rows);
    // The row's name: the function's, or "has_seen-no_invovler" for an event step without involvers.
    static std::string row_name(Sim& sim, const FuncCall& call);
    static bool is_own_earlier_event(Sim& sim, const FuncCall& call, const Character& card);
};
