#pragma once

#include "StoryMachine/FFNode.h"
#include "StoryMachine/FFStringList.h"

#include <string>
#include <vector>

// Base of every line kind: adds the presentation state in force while the line runs.
class FFLine : public FFNode {
public:
    using FFNode::FFNode;

    const FFEvent* get_event() const override;
    int get_line_num() const override { return line_index; }

    FFString current_cg;
    FFString current_music;
    FFStringList current_sounds;
    FFStringList videos_to_load;
    FFString transition;

    // Runtime: the index in the parent event's lines (-1 for choice items).
    int line_index = -1;
};
