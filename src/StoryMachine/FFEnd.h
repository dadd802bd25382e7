#pragma once

#include "StoryMachine/FFLine.h"

// An end marker with no effect of its own.
class FFEnd : public FFLine {
public:
    FFEnd() : FFLine(Kind::END) {}
    const char* get_class() const override { return "FFEnd"; }
};
