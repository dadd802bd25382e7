/*
 * Keeps the latest line and menu the story sends, reached through the listener group joined on
 * entering the tree. A new line replaces the old one but leaves the menu, which a node other than
 * a choice clears.
 */
#include "Main/VNContent.h"

#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "VN/BG.h"
#include "VN/VNSound.h"
#include "engine/res/ResourceLoader.h"

VNContent::VNContent() : ScreenContent("VN") {
    create_child<BG>();
    create_child<VNSound>(eng::ResourceLoader::global().get_root());
}

void VNContent::on_enter_tree() {
    add_to_group(Story::LISTENER_GROUP);
}

void VNContent::dialog(const Speaker&, const std::string& name, const std::string& message) {
    speaker_name_ = name;
    message_ = message;
}

void VNContent::choice(const std::vector<std::string>& messages) {
    menu_ = messages;
}

void VNContent::excute_story_node(const FFNode& node, bool) {
    // A menu stays over the line before it; any other node takes it away.
    if (node.kind() != FFNode::Kind::CHOICE)
        menu_.clear();
}
