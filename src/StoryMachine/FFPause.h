/*
 * Defines a line that asks for a pause whatever argument it gets.
 */
#pragma once

#include "StoryMachine/FFLine.h"

// A bare pause.
class FFPause : public FFLine {
public:
    FFPause() : FFLine(Kind::PAUSE) {}
    const char* get_class() const override { return "FFPause"; }
    bool should_pause(bool) const override { return true; }
};
