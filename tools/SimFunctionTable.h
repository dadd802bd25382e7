#pragma once

#include "StoryMachine/FFFunctionTable.h"

class Sim;

// The precondition functions of the simulation, offered to the story checks of the runner.
class SimFunctionTable : public FFFunctionTable {
public:
    explicit SimFunctionTable(Sim& sim) : sim_(sim) {}

    bool has_function(std::string_view name) const override;
    bool call(std::string_view name, const eng::Array& args, eng::Variant& result,
              std::string& error) override;

private:
    Sim& sim_;
};
