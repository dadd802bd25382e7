#pragma once

#include "StoryMachine/FFLine.h"

// A picture line: changes the full-screen picture (still, frame animation or video).
class FFCG : public FFLine {
public:
    FFCG() : FFLine(Kind::CG) {}
    const char* get_class() const override { return "FFCG"; }

    bool is_video = false;
    FFString cg_name;
};
