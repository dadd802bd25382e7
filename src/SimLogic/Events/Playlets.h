#pragma once

#include "SimLogic/Events/EventCollection.h"

#include <string>

// The playlets, gathered by their main character: each character of the main plans may get one,
// with a chance that falls as the main plans grow.
class Playlets : public EventCollection {
    ENG_CLASS(Playlets, EventCollection)
public:
    // An arithmetic expression of the variable known_characters_count.
    std::string expression_str = "-0.042 * known_characters_count + 0.925";

    Playlets() : EventCollection("Playlets", "Playlet", BY_CHARACTER, true) {}
    void fill_slots() override;
    // 0 (and a console line) when the expression cannot be evaluated.
    double get_chance_per_character() const;
};
