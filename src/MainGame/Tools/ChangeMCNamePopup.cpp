#include "MainGame/Tools/ChangeMCNamePopup.h"

#include "StoryMachine/Story.h"
#include "engine/core/SceneTree.h"

void ChangeMCNamePopup::apply(const std::string& text) {
    if (Story* story = is_inside_tree() ? get_tree()->get_root()->get_node_as<Story>("Story") : nullptr)
        story->set_mc_name(text);
}
