#pragma once

#include "StoryMachine/FFLine.h"

// One option of a menu; owned by its FFChoice and sharing its path.
class FFChoiceItem : public FFLine {
public:
    FFChoiceItem() : FFLine(Kind::CHOICE_ITEM) {}
    const char* get_class() const override { return "FFChoiceItem"; }
    void init() override;

    bool important = false;
    FFString message;
    FFString jump_path;
    const FFEvent* jump = nullptr;
};
