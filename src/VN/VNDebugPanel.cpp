#include "VN/VNDebugPanel.h"

#include "Global/AudioManager/Audio.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "VN/BG.h"
#include "VN/TransitionPlayer.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>

#include <utility>

namespace {

constexpr const char* FIELDS[] = {"Event", "Node", "Pictures", "Transition", "Song", "Sounds"};
constexpr std::pair<const char*, const char*> BUTTONS[] = {
    {"ToChoice", "To the next menu"}, {"ToPause", "Back to the last pause"}, {"Diagnostics", "Diagnostics"}};
constexpr const char* NONE = "none";
constexpr double WIDTH = 600;
constexpr double MARGIN = 24;
constexpr double CAPTION_WIDTH = 150;

std::string or_none(const std::string& text) {
    return text.empty() ? NONE : text;
}

} // namespace

VNDebugPanel::VNDebugPanel(BG& bg, eng::Control& diagnostics, Story* runner, Audio* music)
    : eng::PanelContainer("DebugPanel"), bg_(bg), diagnostics_(diagnostics), story_(runner), audio_(music) {
    set_theme_type_variation("PanelContainer");
    // In the top right corner, as tall as its contents, above the open textbox.
    set_anchor(LEFT, 1);
    set_anchor(RIGHT, 1);
    set_offset(LEFT, -WIDTH - MARGIN);
    set_offset(RIGHT, -MARGIN);
    set_offset(TOP, MARGIN);
    set_offset(BOTTOM, MARGIN);
    // Clicks on the panel are the panel's, not forward requests of the screen below.
    set_mouse_filter(MouseFilter::STOP);
    auto* column = create_child<eng::BoxContainer>("Column", true);
    column->set_theme_type_variation("BoxContainer");
    // Its own words are translation keys; what it reports are the story's names, shown as they are.
    auto* title = column->create_child<eng::Label>("Title", "Story");
    title->set_theme_type_variation("Heading");
    title->set_auto_translate(true);
    fields_ = column->create_child<eng::BoxContainer>("Fields", true);
    for (const char* name : FIELDS)
        add_field(name);
    buttons_ = column->create_child<eng::BoxContainer>("Buttons", true);
    for (const auto& [name, text] : BUTTONS) {
        auto* button = buttons_->create_child<eng::Button>(name, text);
        // Keys and the gamepad stay with the story and its menus.
        button->set_focus_mode(FocusMode::NONE);
        button->set_auto_translate(true);
    }
    get_button("ToChoice")->pressed.connect([this] {
        if (Story* s = story())
            s->forward_to_choice();
    });
    get_button("ToPause")->pressed.connect([this] {
        if (Story* s = story())
            s->rollback_to_pause();
    });
    eng::Button* shown = get_button("Diagnostics");
    shown->set_toggle_mode(true);
    shown->set_pressed_no_signal(diagnostics_.is_visible());
    shown->toggled.connect([this](bool on) { diagnostics_.set_visible(on); });
}

eng::Label* VNDebugPanel::add_field(const char* name) {
    // One row a field: its caption in a column of its own, the value wrapping beside it.
    auto* row = fields_->create_child<eng::BoxContainer>(std::string(name) + "Row", false);
    auto* caption = row->create_child<eng::Label>(std::string(name) + "Name", name);
    caption->set_theme_type_variation("Caption");
    caption->set_auto_translate(true);
    caption->set_custom_minimum_size({CAPTION_WIDTH, 0});
    auto* value = row->create_child<eng::Label>(name, NONE);
    value->set_autowrap(true);
    value->set_font_size(28);
    value->set_h_size_flags(SIZE_EXPAND_FILL);
    return value;
}

eng::Label* VNDebugPanel::value_label(const std::string& name) const {
    return fields_->get_node_as<eng::Label>(name + "Row/" + name);
}

eng::Button* VNDebugPanel::get_button(const std::string& name) const {
    return buttons_->get_node_as<eng::Button>(name);
}

std::string VNDebugPanel::get_field(const std::string& name) const {
    const eng::Label* label = value_label(name);
    return label ? label->get_text() : std::string();
}

void VNDebugPanel::on_enter_tree() {
    eng::PanelContainer::on_enter_tree();
    set_process(true);
    mark_changed();
    TransitionPlayer& player = bg_.get_transition_player();
    connect(player.transition_started, [this](const std::string&) { mark_changed(); });
    connect(player.transition_finished, [this](const std::string&) { mark_changed(); });
    Story* s = story();
    if (!s)
        return;
    // Every executed node may bring a picture, a song or sounds; the listeners have answered by then.
    connect(s->node_excuted, [this](const FFNode*, bool) { mark_changed(); });
    connect(s->event_ended, [this](const FFEvent*) { mark_changed(); });
    connect(s->root_event_changed, [this](const FFEvent*, const FFEvent*) { mark_changed(); });
}

void VNDebugPanel::on_visibility_changed() {
    eng::PanelContainer::on_visibility_changed();
    if (changed_ && is_visible_in_tree())
        refresh();
}

void VNDebugPanel::on_process(double) {
    if (changed_ && is_visible_in_tree())
        refresh();
}

void VNDebugPanel::set_field(const char* name, const std::string& text) {
    eng::Label* label = value_label(name);
    if (label && label->get_text() != text)
        label->set_text(text);
}

void VNDebugPanel::refresh() {
    changed_ = false;
    ++refreshes_;
    Story* s = story();
    const FFNode* node = s ? s->get_current_node() : nullptr;
    set_field("Event", node && node->root ? node->root->name.str() : NONE);
    set_field("Node", node ? fmt::format("{} {} (line {})", node->get_class(), node->path.str(), node->src_ln)
                           : NONE);
    set_field("Pictures",
              fmt::format("From {}\nTo {}", or_none(bg_.get_from_name()), or_none(bg_.get_to_name())));
    const TransitionPlayer& player = bg_.get_transition_player();
    std::string transition = or_none(player.get_current_transition());
    if (bg_.has_queued_transition())
        transition += ", queued " + bg_.get_queued_transition();
    set_field("Transition", transition);
    Audio* a = audio();
    set_field("Song", a ? or_none(a->get_current_song()) : NONE);
    std::string sounds;
    if (a)
        for (const std::string& name : a->get_current_sounds())
            sounds += (sounds.empty() ? "" : ", ") + name;
    set_field("Sounds", or_none(sounds));
}
