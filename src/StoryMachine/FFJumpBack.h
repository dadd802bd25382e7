#pragma once

#include "StoryMachine/FFLine.h"

// The marker that ends a branch of a menu.
class FFJumpBack : public FFLine {
public:
    FFJumpBack() : FFLine(Kind::JUMP_BACK) {}
    const char* get_class() const override { return "FFJumpBack"; }
};
