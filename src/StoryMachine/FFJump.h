#pragma once

#include "StoryMachine/FFLine.h"

// A jump to a target node.
class FFJump : public FFLine {
public:
    FFJump() : FFLine(Kind::JUMP) {}
    const char* get_class() const override { return "FFJump"; }
    void init() override;

    FFString jump_path;
    const FFNode* jump = nullptr;
};
