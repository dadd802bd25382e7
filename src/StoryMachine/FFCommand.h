#pragma once

#include "StoryMachine/FFLine.h"

#include "engine/core/Variant.h"

// A named command with parameters for the presentation; the name is the listeners' method name.
class FFCommand : public FFLine {
public:
    FFCommand() : FFLine(Kind::COMMAND) {}
    const char* get_class() const override { return "FFCommand"; }
    bool should_pause(bool) const override { return function == "pause" || function == "name_input"; }
    bool should_play_queued_transition() const override { return function == "pause"; }

    const FFString& get_function() const { return function; }
    const eng::Array& get_args() const { return parameters; }

    FFString function;
    eng::Array parameters;
};
