/*
 * Resolves an option's jump path to an event below the root; jump stays null when the path is
 * empty, finds nothing or names a line.
 */
#include "StoryMachine/FFChoiceItem.h"

#include "StoryMachine/FFEvent.h"

void FFChoiceItem::init() {
    FFLine::init();
    jump = nullptr;
    if (root == nullptr || jump_path.empty())
        return;
    // A path without "/" is relative already.
    std::string_view relative = jump_path;
    if (jump_path.find('/') != std::string::npos)
        relative = path_without_root(jump_path);
    const FFNode* target = root->get_node(relative);
    if (target != nullptr && target->kind() == Kind::EVENT)
        jump = static_cast<const FFEvent*>(target);
}
