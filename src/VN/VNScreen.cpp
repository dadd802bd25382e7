#include "VN/VNScreen.h"

#include "Global/GameSettings/GameSettings.h"
#include "Global/GameSettings/TextSize.h"
#include "Global/Persistent/SeenLines.h"
#include "Global/ScreenHost.h"
#include "MainGame/Tools/ChangeClubNamePopup.h"
#include "MainGame/Tools/ChangeMCNamePopup.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "VN/BG.h"
#include "VN/Backlog.h"
#include "VN/ChoiceContainer.h"
#include "VN/ChoiceMenu.h"
#include "VN/SelfVoicing.h"
#include "VN/Textbox.h"
#include "VN/TouchTextbox.h"
#include "VN/TransitionPlayer.h"
#include "VN/VNDebugPanel.h"
#include "VN/VNSound.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Utf8.h"
#include "engine/input/InputEvent.h"
#include "engine/io/TranslationServer.h"
#include "engine/os/Window.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>

namespace {

constexpr double MENU_WIDTH = 1200;
constexpr double MENU_TOP = 180;

bool any_pressed(const eng::InputEvent& e, std::initializer_list<const char*> actions) {
    for (const char* a : actions)
        if (e.is_action_pressed(a))
            return true;
    return false;
}

} // namespace

VNScreen::VNScreen(const ScreenContext& context) : eng::Control("VN"), context_(context) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::IGNORE);
    // The listeners' order is the layout's: the textbox hears a line before the background plays the
    // transition that the line brings, and the background is drawn below everything.
    textbox_ = create_child<Textbox>(context_.story);
    bg_ = add_child(std::make_unique<BG>(CGLoader::global(), context_.loader));
    if (context_.main)
        bg_->follow_screens(context_.main->screen_exited);
    bg_->set_z_index(-1);
    create_child<VNSound>(eng::ResourceLoader::global().get_root());
    container_ = create_child<ChoiceContainer>();
    container_->set_anchor(LEFT, 0.5);
    container_->set_anchor(RIGHT, 0.5);
    container_->set_offset(LEFT, -MENU_WIDTH / 2);
    container_->set_offset(RIGHT, MENU_WIDTH / 2);
    container_->set_offset(TOP, MENU_TOP);
    menu_ = container_->create_child<ChoiceMenu>(context_.story);
    diagnostics_ = create_child<eng::Label>("Diagnostics");
    diagnostics_->set_theme_type_variation("Caption");
    diagnostics_->set_position({24, 16});
    diagnostics_->set_visible(false);
    indicator_ = create_child<eng::Label>("Indicator");
    indicator_->set_theme_type_variation("Heading");
    indicator_->set_auto_translate(true);
    indicator_->set_anchor(LEFT, 1);
    indicator_->set_anchor(RIGHT, 1);
    indicator_->set_offset(LEFT, -640);
    indicator_->set_offset(RIGHT, -56);
    indicator_->set_offset(TOP, 40);
    indicator_->set_horizontal_alignment(eng::Label::HAlign::RIGHT);
    indicator_->set_visible(false);
    self_voicing_ = create_child<SelfVoicing>();
    backlog_ = create_child<Backlog>();
    backlog_->set_z_index(1);
    // The backlog covers the lines: the textbox and the menu would only show through its panel.
    backlog_->opened.connect([this] { show_story_controls(false); });
    backlog_->closed.connect([this] { show_story_controls(true); });
    set_visible(false);
}

void VNScreen::show_story_controls(bool shown) {
    textbox_->set_visible(shown && !interface_hidden_);
    container_->set_modulate({1, 1, 1, shown && !interface_hidden_ ? 1.0 : 0.0});
}

void VNScreen::bind_methods(eng::MethodTable& t) {
    t.bind<&VNScreen::open>("open");
    t.bind<&VNScreen::close>("close");
    t.bind<&VNScreen::is_open>("is_open");
    t.bind<&VNScreen::is_transitioning>("is_transitioning");
    t.bind<&VNScreen::forward>("forward");
    t.bind<&VNScreen::rollback>("rollback");
    t.bind<&VNScreen::start_skipping>("start_skipping");
    t.bind<&VNScreen::stop_skipping>("stop_skipping");
    t.bind<&VNScreen::mc_name_input>("mc_name_input");
    t.bind<&VNScreen::club_name_input>("club_name_input");
}

void VNScreen::on_enter_tree() {
    eng::Control::on_enter_tree();
    if (!started_)
        start_up();
}

void VNScreen::start_up() {
    started_ = true;
    add_to_group(Story::LISTENER_GROUP);
    ScreenHost* root = context_.main;
    const bool debug = root && root->is_debug_build();
    const bool touch = root && root->is_touch_screen();
    if (touch) {
        // The touch variant takes the desktop textbox's place, in the same spot of the listener order.
        const int at = textbox_->get_index();
        remove_child(textbox_);
        textbox_ = create_child<TouchTextbox>(context_.story);
        move_child(textbox_, at);
    }
    textbox_->set_debug_build(debug);
    textbox_instanced.emit(textbox_);
    connect(textbox_->menu_pressed, [this] {
        if (context_.main)
            context_.main->toggle_game_menu();
    });
    connect(textbox_->back_pressed, [this] { rollback(); });
    connect(textbox_->skip_button_down, [this] { skip_button_down(); });
    connect(textbox_->skip_button_up, [this] { skip_button_up(); });
    connect(textbox_->auto_pressed, [this] { toggle_auto_forward(); });
    connect(textbox_->history_pressed, [this] { open_backlog(); });
    if (Story* s = story())
        connect(s->node_excuting, [this](const FFNode*, bool obverse) { walking_forward_ = obverse; });
    connect(bg_->get_transition_player().transition_started,
            [this](const std::string& name) { textbox_->on_transition_started(name); });
    connect(bg_->get_transition_player().transition_finished,
            [this](const std::string& name) { textbox_->on_transition_finished(name); });
    if (debug) {
        debug_panel_ = create_child<VNDebugPanel>(*bg_, *diagnostics_, context_.story, context_.audio);
        debug_panel_->set_visible(false);
    }
    follow_settings();
    set_process(true);
}

void VNScreen::follow_settings() {
    GameSettings* settings = context_.settings;
    if (!settings)
        return;
    if (eng::Window* window = settings->get_platform().window)
        follow_window(*window);
    set_text_speed(settings->get_setting("TextSpeed").as_real(Textbox::CHARACTERS_PER_SECOND));
    set_auto_forward(settings->get_setting("AutoForward").as_bool());
    set_hide_interface_key(settings->get_setting("HideInterfaceKey").as_bool());
    set_skip_unseen(settings->get_setting("SkipUnseen").as_bool());
    set_backlog_enabled(settings->get_setting("Backlog").as_bool());
    if (auto* s = settings->get_signal(GameSettings::signal_name("TextSpeed")))
        connect(*s,
                [this](const eng::Variant& v) { set_text_speed(v.as_real(Textbox::CHARACTERS_PER_SECOND)); });
    if (auto* s = settings->get_signal(GameSettings::signal_name("AutoForward")))
        connect(*s, [this](const eng::Variant& v) { set_auto_forward(v.as_bool()); });
    if (auto* s = settings->get_signal(GameSettings::signal_name("HideInterfaceKey")))
        connect(*s, [this](const eng::Variant& v) { set_hide_interface_key(v.as_bool()); });
    if (auto* s = settings->get_signal(GameSettings::signal_name("Backlog")))
        connect(*s, [this](const eng::Variant& v) { set_backlog_enabled(v.as_bool()); });
    if (auto* s = settings->get_signal(GameSettings::signal_name("SkipUnseen")))
        connect(*s, [this](const eng::Variant& v) { set_skip_unseen(v.as_bool()); });
    const std::pair<const char*, void (VNScreen::*)(const eng::Variant&)> aids[] = {
        {"FinishLineFirst", &VNScreen::apply_finish_line_first},
        {"ShowTakenOptions", &VNScreen::apply_show_taken_options},
        {"TextSize", &VNScreen::apply_text_size},
        {"HighContrastTextbox", &VNScreen::apply_high_contrast},
        {"SelfVoicing", &VNScreen::apply_self_voicing},
    };
    for (const auto& aid : aids) {
        // a copy: clang 14 cannot capture a structured binding
        const auto apply = aid.second;
        (this->*apply)(settings->get_setting(aid.first));
        if (auto* s = settings->get_signal(GameSettings::signal_name(aid.first)))
            connect(*s, [this, apply](const eng::Variant& v) { (this->*apply)(v); });
    }
}

void VNScreen::follow_window(eng::Window& window) {
    const auto follow = [this, &window] { textbox_->set_window_height(window.get_size().y); };
    follow();
    connect(window.resized, follow);
}

void VNScreen::set_text_speed(double characters_per_second) {
    textbox_->set_text_speed(characters_per_second);
}

void VNScreen::set_auto_forward(bool enabled) {
    auto_forward_ = enabled;
    auto_wait_ = 0.0;
}

double VNScreen::get_auto_forward_delay() const {
    return AUTO_FORWARD_SECONDS + AUTO_FORWARD_PER_CHARACTER * eng::Utf8::count(textbox_->get_message());
}

void VNScreen::auto_forward(double delta) {
    Story* s = story();
    const FFNode* node = s ? s->get_current_node() : nullptr;
    const bool waiting = open_ && forwardable && !skipping_ && !popup_ && !backlog_->is_open() && node &&
                         node->kind() != FFNode::Kind::CHOICE && textbox_->is_open() &&
                         !textbox_->is_moving() && !is_transitioning() && !interface_hidden_;
    if (!waiting) {
        auto_wait_ = 0.0;
        return;
    }
    auto_wait_ += delta;
    if (auto_wait_ >= get_auto_forward_delay()) {
        auto_wait_ = 0.0;
        forward();
    }
}

void VNScreen::apply_finish_line_first(const eng::Variant& v) {
    finish_line_first = v.truthy();
}

void VNScreen::apply_show_taken_options(const eng::Variant& v) {
    menu_->show_taken = v.truthy();
}

void VNScreen::apply_text_size(const eng::Variant& v) {
    set_text_scale(v.as_real(TextSize::DEFAULT) / TextSize::DEFAULT);
}

void VNScreen::apply_self_voicing(const eng::Variant& v) {
    self_voicing_->set_enabled(v.truthy());
}

void VNScreen::toggle_self_voicing() {
    GameSettings* settings = context_.settings;
    if (settings && settings->find_setting("SelfVoicing"))
        settings->set_setting("SelfVoicing", !self_voicing_->is_enabled());
    else
        self_voicing_->set_enabled(!self_voicing_->is_enabled());
}

void VNScreen::apply_high_contrast(const eng::Variant& v) {
    textbox_->set_high_contrast(v.truthy());
}

void VNScreen::set_text_scale(double scale) {
    textbox_->set_text_scale(scale);
    menu_->set_text_scale(scale);
    backlog_->set_text_scale(scale);
}

void VNScreen::toggle_auto_forward() {
    GameSettings* settings = context_.settings;
    // Through the setting, so that the choice is kept like one made on the settings page.
    if (settings && settings->find_setting("AutoForward"))
        settings->set_setting("AutoForward", !auto_forward_);
    else
        set_auto_forward(!auto_forward_);
}

void VNScreen::skip_button_down() {
    skip_button_held_ = true;
    skip_hold_ = 0.0;
    // A click on Skip while skipping stops it; otherwise skipping starts and goes on after the click.
    skip_stopped_by_click_ = skipping_;
    if (skipping_)
        stop_skipping();
    else
        start_skipping();
}

void VNScreen::skip_button_up() {
    skip_button_held_ = false;
    // Held down, the button skips only while it is held.
    if (!skip_stopped_by_click_ && skip_hold_ >= SKIP_HOLD_SECONDS)
        stop_skipping();
}

const std::string& VNScreen::get_indicator() const {
    return indicator_->get_text();
}

std::string VNScreen::get_indicator_text() const {
    const eng::TranslationServer* translations = get_gui() ? get_gui()->get_translations() : nullptr;
    const std::string& key = indicator_->get_text();
    return key.empty() || !translations ? key : translations->tr(key);
}

void VNScreen::update_indicators() {
    const char* shown = skipping_ ? "Indicator-skipping" : auto_forward_ ? "Indicator-auto" : "";
    indicator_->set_text(shown);
    indicator_->set_visible(open_ && *shown != '\0' && !backlog_->is_open());
    textbox_->set_button_lit("Skip", skipping_);
    textbox_->set_button_lit("Auto", auto_forward_);
    Story* s = story();
    const FFNode* node = s ? s->get_current_node() : nullptr;
    textbox_->set_waiting(open_ && forwardable && !popup_ && !skipping_ && node &&
                          node->kind() == FFNode::Kind::DIALOG && !bg_->is_transitioning());
}

void VNScreen::set_hide_interface_key(bool enabled) {
    hide_interface_key_ = enabled;
    if (!enabled)
        set_interface_hidden(false);
}

void VNScreen::set_interface_hidden(bool hidden) {
    interface_hidden_ = hidden;
    textbox_->set_visible(!hidden);
    container_->set_modulate({1, 1, 1, hidden ? 0.0 : 1.0});
    menu_->set_visible(!hidden && !menu_->get_buttons().empty());
}

void VNScreen::set_backlog_enabled(bool enabled) {
    backlog_enabled_ = enabled;
    if (!enabled)
        backlog_->close();
}

void VNScreen::open_backlog() {
    Story* s = story();
    if (!backlog_enabled_ || !s || !open_ || popup_)
        return;
    stop_skipping();
    backlog_->open(*s);
}

void VNScreen::open() {
    // A story started or restored afresh: the lines shown belonged to where it was.
    backlog_->close();
    set_visible(true);
    set_modulate({1, 1, 1, 1});
    set_mouse_filter(MouseFilter::PASS);
    set_process_unhandled_input(true);
    open_ = true;
    textbox_->set_process_unhandled_input(true);
    textbox_->set_close();
    // A story whose first picture fades in from black shows its textbox when the fade has ended.
    if (!textbox_->wait_for_transition ||
        bg_->get_transition_player().get_current_transition().starts_with(TransitionPlayer::DEFAULT))
        textbox_->open();
}

void VNScreen::close() {
    open_ = false;
    backlog_->close();
    set_process_unhandled_input(false);
    set_mouse_filter(MouseFilter::IGNORE);
    textbox_->set_process_unhandled_input(false);
    textbox_->close();
}

bool VNScreen::is_transitioning() const {
    return bg_->is_transitioning() || textbox_->is_message_animating();
}

void VNScreen::forward() {
    // The story stays where it is while the lines read so far are shown.
    if (backlog_->is_open())
        return;
    Story* s = story();
    if (!s || !s->get_current_node()) {
        stop_skipping();
        close();
        return;
    }
    if (!forwardable)
        return;
    if (!textbox_->is_open()) {
        if (!textbox_->keep_close_after_transition) {
            textbox_->open();
            return;
        }
        textbox_->keep_close_after_transition = false;
    }
    if (is_transitioning()) {
        const bool typing = textbox_->is_message_animating();
        bg_->speed_up_transition();
        textbox_->skip_message_animation();
        // With "Finish the line first" a press while the line types only shows it whole.
        if (finish_line_first && typing && !skipping_)
            return;
    }
    s->forward_to_pause();
}

void VNScreen::rollback() {
    textbox_->rollback();
    Story* s = story();
    if (!s)
        return;
    s->rollback_to_pause();
    // The walk waits at a name prompt only going forward: one press goes back over it to the line before.
    if (const auto* command = dynamic_cast<const FFCommand*>(s->get_current_node());
        command && command->should_pause(false) && command->function.view() == "name_input")
        s->rollback_to_pause();
}

void VNScreen::start_skipping() {
    if (skipping_ || backlog_->is_open())
        return;
    skipping_ = true;
    skip_wait_ = 0.0;
}

void VNScreen::stop_skipping() {
    skipping_ = false;
}

void VNScreen::on_process(double delta) {
    if (skip_button_held_)
        skip_hold_ += delta;
    update_indicators();
    if (auto_forward_)
        auto_forward(delta);
    if (skipping_) {
        skip_wait_ -= delta;
        if (skip_wait_ <= 0.0) {
            skip_wait_ += SKIP_INTERVAL;
            forward();
            if (!skip_unseen_ && on_unseen_line())
                stop_skipping();
        }
    }
    if (diagnostics_->is_visible())
        diagnostics_->set_text(get_diagnostics());
}

bool VNScreen::on_unseen_line() const {
    Story* s = story();
    SeenLines* seen = context_.seen_lines;
    return s && seen && seen->is_new(s->get_current_node());
}

std::string VNScreen::get_diagnostics() const {
    return fmt::format("transition {} {:.2f}\nmessage animation {:.2f}",
                       bg_->get_transition_player().get_current_transition(),
                       bg_->get_transition_player().get_position(), textbox_->get_line_position());
}

bool VNScreen::takes_input() const {
    if (!open_ || !is_visible_in_tree() || backlog_->is_open())
        return false;
    return !context_.main || !context_.main->is_screen_input_blocked();
}

void VNScreen::on_gui_input(eng::InputEvent& event) {
    if (!takes_input())
        return;
    if (interface_hidden_ && event.is_pressed() && event.get_kind() == eng::InputEvent::Kind::MOUSE_BUTTON) {
        // A hidden interface comes back on the next press, which does nothing else.
        set_interface_hidden(false);
        event.set_handled();
        return;
    }
    if (any_pressed(event, {"left_click", "forward"})) {
        if (eng::Gui* gui = get_gui(); gui && gui->get_focus_owner())
            gui->get_focus_owner()->release_focus();
        forward();
        event.set_handled();
    } else if (event.is_action_pressed("rollback")) {
        rollback();
        event.set_handled();
    } else if (event.is_action_pressed("ui_cancel")) {
        if (context_.main)
            context_.main->toggle_game_menu();
        event.set_handled();
    }
}

void VNScreen::on_unhandled_input(eng::InputEvent& event) {
    if (!takes_input())
        return;
    if (hide_interface_key_ && event.is_action_pressed("hide_interface")) {
        set_interface_hidden(!interface_hidden_);
        event.set_handled();
        return;
    }
    if (interface_hidden_ && event.is_pressed() && !event.is_echo() && !event.get_bound_actions().empty()) {
        set_interface_hidden(false);
        event.set_handled();
        return;
    }
    if (any_pressed(event, {"ui_down", "ui_accept", "ui_page_down", "forward", "left_click"})) {
        forward();
    } else if (event.is_action_pressed("toggle_self_voicing")) {
        toggle_self_voicing();
    } else if (backlog_enabled_ && event.is_action_pressed("open_backlog")) {
        open_backlog();
    } else if (any_pressed(event, {"ui_up", "ui_page_up", "rollback"})) {
        rollback();
    } else if (event.is_action_pressed("toggle_skipping")) {
        start_skipping();
    } else if (event.is_action_released("toggle_skipping")) {
        stop_skipping();
    } else if (event.is_action_pressed("ui_cancel")) {
        if (context_.main)
            context_.main->toggle_game_menu();
    } else if (debug_panel_ && event.is_action_pressed("open_vn_debugger")) {
        debug_panel_->set_visible(!debug_panel_->is_visible());
    } else {
        return;
    }
    event.set_handled();
}

void VNScreen::mc_name_input() {
    // Going back over the prompt keeps the name given and does not ask again.
    if (!walking_forward_)
        return;
    Story* s = story();
    const std::string name = s ? s->data.get("mc_name").as_string() : std::string();
    open_name_popup(create_child<ChangeMCNamePopup>(context_.story), "Enter MC Name",
                    name == Story::DEFAULT_MC_NAME ? std::string() : name);
}

void VNScreen::club_name_input() {
    if (!walking_forward_)
        return;
    Story* s = story();
    open_name_popup(create_child<ChangeClubNamePopup>(context_.sim), "Enter Club Name",
                    s ? s->data.get("club_name").as_string() : std::string());
}

void VNScreen::open_name_popup(ChangeNamePopup* popup, const std::string& title, const std::string& name) {
    // The line that asked stays readable above the field while the textbox is closed.
    const std::string question = textbox_->get_message();
    textbox_->close();
    forwardable = false;
    stop_skipping();
    if (popup_)
        popup_->queue_free();
    popup_ = popup;
    popup->set_touch_screen(context_.main && context_.main->is_touch_screen());
    connect(popup->confirmed, [this] { forwardable = true; });
    connect(popup->popup_hide, [this, popup] {
        if (popup_ == popup)
            popup_ = nullptr;
        popup->queue_free();
    });
    popup->open(title, name, question);
    self_voicing_->say_prompt(title, question);
}

ChangeNamePopup* VNScreen::get_name_popup() const {
    return popup_;
}
