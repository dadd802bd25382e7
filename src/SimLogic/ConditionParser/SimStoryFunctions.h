#pragma once

#include "StoryMachine/FFFunctionTable.h"

class Sim;

// The simulation's preconditions as the functions of story checks (has_seen("%d1_1") and the others).
class SimStoryFunctions : public FFFunctionTable {
public:
    explicit SimStoryFunctions(Sim& sim) : sim_(sim) {}

    bool has_function(std::string_view name) const override;
    bool call(std::string_view name, const eng::Array& args, eng::Variant& result,
              std::string& error) override;

private:
    Sim& sim_;
};
