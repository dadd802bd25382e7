/*
 * Turns the options of a story menu into buttons and sends the picked index back to the story.
 * choice rebuilds the list and shows it; the layout pass in sort then starts each slide-in and
 * gives the first button the focus. When the story executes something other than a menu, the
 * buttons fade and free themselves, staying children until then, so get_buttons leaves them out.
 * Without a story the list still works, but picks go nowhere.
 */
#include "VN/ChoiceMenu.h"

#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "VN/ChoiceButton.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Popup.h"

ChoiceMenu::ChoiceMenu(Story* story) : eng::BoxContainer("ChoiceMenu", true), story_(story) {
    set_visible(false);
    set_alignment(Alignment::CENTER);
    set_mouse_filter(MouseFilter::IGNORE);
    // The list's spacing is the theme's box spacing.
    set_theme_type_variation("BoxContainer");
}

void ChoiceMenu::bind_methods(eng::MethodTable& t) {
    t.bind<&ChoiceMenu::clear>("clear");
}

void ChoiceMenu::on_enter_tree() {
    eng::BoxContainer::on_enter_tree();
    add_to_group(Story::LISTENER_GROUP);
    if (!story_)
        return;
    connect(story_->node_excuting, [this](const FFNode* node, bool) {
        // When one menu follows another there is no fade, because set_choice replaces the buttons
        // itself. A null node counts as leaving the menu.
        if (node && node->kind() == FFNode::Kind::CHOICE)
            return;
        for (eng::Node* child : get_children())
            if (auto* b = dynamic_cast<ChoiceButton*>(child))
                b->animated_free();
    });
}

void ChoiceMenu::choice(const std::vector<std::string>& messages) {
    set_choice(messages);
}

void ChoiceMenu::set_choice(const std::vector<std::string>& options) {
    // Buttons still fading from the last menu must go too: a pick is reported by its place among
    // the children, so a leftover would shift the index of every new option.
    clear();
    for (const std::string& option : options)
        add_option(option);
    const FFNode* node = story_ ? story_->get_current_node() : nullptr;
    if (show_taken && node && node->kind() == FFNode::Kind::CHOICE) {
        const eng::Variant picked = story_->get_node_meta(node->path.str(), Story::CLICKED_ITEMS);
        const std::vector<ChoiceButton*> buttons = get_buttons();
        // Stored indexes are checked against the present list: with three buttons, 0 and 2 are
        // marked and 7 is skipped.
        if (picked.is_array())
            for (const eng::Variant& index : picked.array())
                if (index.as_int(-1) >= 0 && index.as_int() < static_cast<int64_t>(buttons.size()))
                    buttons[static_cast<size_t>(index.as_int())]->set_taken(true);
    }
    show();
}

ChoiceButton* ChoiceMenu::add_option(const std::string& message) {
    auto* b = create_child<ChoiceButton>(message);
    b->animated = true;
    connect(b->chosen, [this](int index) {
        if (story_)
            story_->select_choice_item_index(index);
    });
    // Keeps the option unseen until its turn; slide_in takes this alpha as its start and raises it
    // to 1.
    b->set_modulate({1, 1, 1, 0});
    // The scale is remembered in text_scale_ because the buttons are made anew for each menu.
    if (text_scale_ != 1.0)
        b->set_text_scale(text_scale_);
    return b;
}

void ChoiceMenu::set_text_scale(double scale) {
    text_scale_ = scale;
    for (ChoiceButton* b : get_buttons())
        b->set_text_scale(scale);
}

void ChoiceMenu::clear() {
    while (get_child_count() > 0)
        remove_child(get_child(get_child_count() - 1));
}

std::vector<ChoiceButton*> ChoiceMenu::get_buttons() const {
    std::vector<ChoiceButton*> out;
    for (eng::Node* child : get_children())
        if (auto* b = dynamic_cast<ChoiceButton*>(child); b && !b->is_freeing())
            out.push_back(b);
    return out;
}

void ChoiceMenu::sort() {
    // The base class has to lay the buttons out first, since slide_in measures its offset from
    // their width.
    eng::BoxContainer::sort();
    for (eng::Node* child : get_children())
        if (auto* b = dynamic_cast<ChoiceButton*>(child); b && b->is_visible())
            if (b->slide_in(b->get_index()) && b->get_index() == 0)
                focus_first(*b);
}

// With a popup open, the focus waits for it to close and comes back here through
// focus_first_when_free; if another popup is on top by then, it waits again.
void ChoiceMenu::focus_first(ChoiceButton& first) {
    eng::Gui* gui = get_gui();
    if (!gui)
        return;
    if (eng::Popup* popup = gui->get_top_popup()) {
        // A name popup asked for just before the menu keeps its text field's focus until it closes.
        connect(
            popup->popup_hide, [this] { focus_first_when_free(); }, true);
        return;
    }
    first.get_button()->grab_focus();
}

// Runs on hiding as well as showing, hence the visibility check. Before the first layout no button
// has slid in, and sort gives the focus instead. An existing focus owner is left alone, so the
// player's place in the list is not lost.
void ChoiceMenu::focus_first_when_free() {
    std::vector<ChoiceButton*> buttons = get_buttons();
    eng::Gui* gui = get_gui();
    if (!buttons.empty() && buttons.front()->has_slid_in() && is_visible_in_tree() && gui &&
        !gui->get_focus_owner())
        focus_first(*buttons.front());
}

void ChoiceMenu::on_visibility_changed() {
    eng::BoxContainer::on_visibility_changed();
    focus_first_when_free();
}
