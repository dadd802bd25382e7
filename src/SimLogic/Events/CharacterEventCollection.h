#pragma once

#include "engine/core/Node.h"

#include <string>
#include <vector>

// A grouping of events that all involve the same characters.
class CharacterEventCollection : public eng::Node {
    ENG_CLASS(CharacterEventCollection, eng::Node)
public:
    // Paths of the characters: "%" names, or paths relative to the collection.
    std::vector<std::string> characters_paths;

protected:
    void on_ready() override;
};
