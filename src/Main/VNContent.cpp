#include "Main/VNContent.h"

#include "StoryMachine/FFChoice.h"
#include "StoryMachine/Story.h"

void VNContent::bind_methods(eng::MethodTable& t) {
    t.bind<&VNContent::dialog>("dialog");
    t.bind<&VNContent::choice>("choice");
    t.bind<&VNContent::excute_story_node>("excute_story_node");
}

void VNContent::on_enter_tree() {
    add_to_group(Story::LISTENER_GROUP);
}

void VNContent::dialog(const eng::Variant& speaker, const std::string& message) {
    speaker_name_ = speaker.is_dictionary() ? speaker.dictionary().get("name").as_string() : std::string();
    message_ = message;
}

void VNContent::choice(const eng::Variant& messages) {
    menu_ = messages.as_string_array();
}

void VNContent::excute_story_node(const eng::Variant& node, bool) {
    // A menu stays over the line before it; any other node takes it away.
    if (!dynamic_cast<const FFChoice*>(Story::node_from_variant(node)))
        menu_.clear();
}
