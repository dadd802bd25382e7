#pragma once

#include "StoryMachine/FFNode.h"

#include <string>
#include <vector>

// Base of every line kind: adds the presentation state in force while the line runs.
class FFLine : public FFNode {
public:
    using FFNode::FFNode;

    const FFEvent* get_event() const override;
    int get_line_num() const override { return line_index; }

    std::string current_cg;
    std::string current_music;
    std::vector<std::string> current_sounds;
    std::vector<std::string> videos_to_load;
    std::string transition;

    // Runtime: the index in the parent event's lines (-1 for choice items).
    int line_index = -1;
};
