#include "Main/VNContent.h"

#include "Main/GameMenu.h"
#include "Main/Main.h"
#include "Main/ScreenTransitions.h"
#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"

namespace {

// Design pixels, on the 8 px grid.
constexpr double MARGIN = 64;
constexpr double TEXTBOX_HEIGHT = 352;
constexpr double OPTION_WIDTH = 1200;

} // namespace

VNContent::VNContent() : ScreenContent("VN") {
    get_title()->hide();
    set_mouse_filter(MouseFilter::STOP);
    set_process_unhandled_input(true);

    auto* box = create_child<eng::PanelContainer>("Textbox");
    box->set_anchor(LEFT, 0);
    box->set_anchor(RIGHT, 1);
    box->set_anchor(TOP, 1);
    box->set_anchor(BOTTOM, 1);
    box->set_offset(LEFT, MARGIN);
    box->set_offset(RIGHT, -MARGIN);
    box->set_offset(TOP, -MARGIN - TEXTBOX_HEIGHT);
    box->set_offset(BOTTOM, -MARGIN);
    box->set_mouse_filter(MouseFilter::PASS);
    auto* lines = box->create_child<eng::BoxContainer>("Lines", true);
    lines->set_mouse_filter(MouseFilter::PASS);
    speaker_label_ = lines->create_child<eng::Label>("Speaker");
    speaker_label_->set_theme_type_variation("Heading");
    speaker_label_->set_font_size(40);
    speaker_label_->set_mouse_filter(MouseFilter::IGNORE);
    message_label_ = lines->create_child<eng::Label>("Message");
    message_label_->set_autowrap(true);
    message_label_->set_font_size(40);
    message_label_->set_mouse_filter(MouseFilter::IGNORE);

    auto* center = create_child<eng::CenterContainer>("Choices");
    center->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    center->set_offset(BOTTOM, -MARGIN - TEXTBOX_HEIGHT);
    center->set_mouse_filter(MouseFilter::PASS);
    options_ = center->create_child<eng::BoxContainer>("Options", true);
    options_->set_mouse_filter(MouseFilter::PASS);
}

void VNContent::on_enter_tree() {
    ScreenContent::on_enter_tree();
    add_to_group(Story::LISTENER_GROUP);
}

void VNContent::dialog(const Speaker&, const std::string& name, const std::string& message) {
    speaker_name_ = name;
    message_ = message;
    speaker_label_->set_text(speaker_name_);
    speaker_label_->set_visible(!speaker_name_.empty());
    message_label_->set_text(message_);
}

void VNContent::choice(const std::vector<std::string>& messages) {
    menu_ = messages;
    show_menu();
}

void VNContent::excute_story_node(const FFNode& node, bool) {
    // A menu stays over the line before it; any other node takes it away.
    if (node.kind() != FFNode::Kind::CHOICE && !menu_.empty()) {
        menu_.clear();
        show_menu();
    }
}

void VNContent::show_menu() {
    // A button may be the one whose press got here: the old ones go at the end of the frame.
    for (eng::Node* old : options_->get_children())
        old->queue_free();
    eng::Button* first = nullptr;
    for (size_t i = 0; i < menu_.size(); ++i) {
        auto* option = options_->create_child<eng::Button>("Option" + std::to_string(i + 1), menu_[i]);
        option->set_custom_minimum_size({OPTION_WIDTH, 0});
        option->set_focus_mode(FocusMode::ALL);
        const int index = static_cast<int>(i);
        option->connect(option->pressed, [this, index] {
            if (Story* story = get_story(); story && takes_input())
                story->select_choice_item_index(index);
        });
        if (!first)
            first = option;
    }
    if (first && first->is_inside_tree())
        first->grab_focus();
}

Main* VNContent::get_main_node() const {
    return is_inside_tree() ? get_tree()->get_root()->get_node_as<Main>("Main") : nullptr;
}

Story* VNContent::get_story() const {
    return is_inside_tree() ? get_tree()->get_root()->get_node_as<Story>("Story") : nullptr;
}

bool VNContent::takes_input() const {
    Main* main = get_main_node();
    if (!main || !is_open() || !is_visible_in_tree() || main->get_transitions().is_playing())
        return false;
    eng::Node* menu = main->game_menu->get_menu();
    return !menu || !menu->get("visible").as_bool();
}

bool VNContent::handle(eng::InputEvent& event) {
    if (!takes_input())
        return false;
    if (event.is_action_pressed("ui_cancel")) {
        get_main_node()->toggle_game_menu();
        return true;
    }
    Story* story = get_story();
    if (!story)
        return false;
    if (event.is_action_pressed("rollback")) {
        story->rollback_to_pause();
        return true;
    }
    if (event.is_action_pressed("left_click") || event.is_action_pressed("forward")) {
        // A menu waits for its option.
        if (menu_.empty())
            story->forward_to_pause();
        return true;
    }
    return false;
}

void VNContent::on_gui_input(eng::InputEvent& event) {
    if (handle(event))
        event.set_handled();
}

void VNContent::on_unhandled_input(eng::InputEvent& event) {
    if (!event.is_handled() && handle(event))
        event.set_handled();
}
