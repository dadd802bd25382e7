#pragma once

#include "Global/ScreenContext.h"
#include "StoryMachine/StoryListener.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <string>

class Backlog;
class BG;
class ChangeNamePopup;
class ChoiceContainer;
class ChoiceMenu;
class SelfVoicing;
class Story;
class Textbox;
class VNDebugPanel;

namespace eng {
class Label;
class Window;
} // namespace eng

// The visual-novel screen (the node "VN"): the background, the textbox, the menu and, in debug builds, a
// side panel. It turns the player's input into forward, backward and skip requests for the story runner,
// decides whether a forward request only brings a closed textbox back, finishes running animations when
// the player presses on, and asks for names in popups.
class VNScreen : public eng::Control, public StoryListener<VNScreen> {
    ENG_CLASS(VNScreen, eng::Control)
public:
    // Forward requests while the skip key is held.
    static constexpr double SKIP_INTERVAL = 0.05;
    // The Skip button held this long skips only while held; a shorter click turns skipping on.
    static constexpr double SKIP_HOLD_SECONDS = 0.4;
    // Auto-forward waits this long after a line is shown, and longer for each character of it.
    static constexpr double AUTO_FORWARD_SECONDS = 1.0;
    static constexpr double AUTO_FORWARD_PER_CHARACTER = 0.04;

    // The story runner, the root, the settings, the seen lines, the simulation and the loader come from
    // the context; without one, what it serves is left out.
    explicit VNScreen(const ScreenContext& context);
    static void bind_methods(eng::MethodTable& t);

    void open();
    void close();
    bool is_open() const { return open_; }
    bool is_transitioning() const;

    void forward();
    void rollback();
    void start_skipping();
    void stop_skipping();
    bool is_skipping() const { return skipping_; }

    // The reading aids of the settings; their defaults keep the plain behaviour.
    void set_text_speed(double characters_per_second);
    void set_auto_forward(bool enabled);
    bool is_auto_forward() const { return auto_forward_; }
    // How long auto-forward waits on the line shown.
    double get_auto_forward_delay() const;
    void set_hide_interface_key(bool enabled);
    // Off: skipping stops at a line never seen before (the node "SeenLines" knows them).
    void set_skip_unseen(bool enabled) { skip_unseen_ = enabled; }
    bool is_skip_unseen() const { return skip_unseen_; }
    // The textbox and the menu hidden by the "hide_interface" action.
    bool is_interface_hidden() const { return interface_hidden_; }
    void set_interface_hidden(bool hidden);
    // The "Backlog" setting (History): while on, the action "open_backlog" and the History button open
    // the backlog. The wheel rolls back either way.
    void set_backlog_enabled(bool enabled);
    bool is_backlog_enabled() const { return backlog_enabled_; }
    void open_backlog();
    // The story's text, the name box, the menu and the backlog at that factor of the usual size.
    void set_text_scale(double scale);
    // The textbox's Auto button.
    void toggle_auto_forward();
    // The key V: self-voicing on or off, through its setting.
    void toggle_self_voicing();
    SelfVoicing* get_self_voicing() const { return self_voicing_; }
    // The indicator's translation key ("" when none shows).
    const std::string& get_indicator() const;
    std::string get_indicator_text() const;

    // The textbox's height follows the window's: now and on every resize. The game's window comes from
    // the settings' platform at start-up.
    void follow_window(eng::Window& window);

    // The story commands.
    void mc_name_input();
    void club_name_input();

    Textbox* get_textbox() const { return textbox_; }
    BG* get_bg() const { return bg_; }
    ChoiceMenu* get_choice_menu() const { return menu_; }
    ChoiceContainer* get_choice_container() const { return container_; }
    Backlog* get_backlog() const { return backlog_; }
    // The open name popup; nullptr when none is.
    ChangeNamePopup* get_name_popup() const;
    // nullptr in builds that are not debug builds.
    VNDebugPanel* get_debug_panel() const { return debug_panel_; }
    // "transition %s %s\nmessage animation %s", as the diagnostic label shows it.
    std::string get_diagnostics() const;

    bool forwardable = true;
    // "Finish the line first": a press while a line types only completes it.
    bool finish_line_first = false;

    eng::Signal<Textbox*> textbox_instanced;

protected:
    void on_enter_tree() override;
    void on_process(double delta) override;
    void on_gui_input(eng::InputEvent& event) override;
    void on_unhandled_input(eng::InputEvent& event) override;

private:
    void start_up();
    // The textbox and the menu, hidden while the backlog is over them.
    void show_story_controls(bool shown);
    // The player's input is the screen's: no screen transition runs and the game menu is closed.
    bool takes_input() const;
    void follow_settings();
    void auto_forward(double delta);
    // The story rests on a line shown for the first time ever.
    bool on_unseen_line() const;
    // name: what the field starts with.
    void open_name_popup(ChangeNamePopup* popup, const std::string& title, const std::string& name);
    void apply_finish_line_first(const eng::Variant& v);
    void apply_show_taken_options(const eng::Variant& v);
    void apply_text_size(const eng::Variant& v);
    void apply_high_contrast(const eng::Variant& v);
    void apply_self_voicing(const eng::Variant& v);
    void skip_button_down();
    void skip_button_up();
    // The skipping or auto indicator, the lit buttons and the "click to continue" mark.
    void update_indicators();
    Story* story() const { return context_.story; }

    ScreenContext context_;

    BG* bg_;
    Textbox* textbox_ = nullptr;
    ChoiceContainer* container_;
    ChoiceMenu* menu_;
    eng::Label* diagnostics_;
    eng::Label* indicator_;
    SelfVoicing* self_voicing_;
    VNDebugPanel* debug_panel_ = nullptr;
    ChangeNamePopup* popup_ = nullptr;
    bool started_ = false;
    bool open_ = false;
    bool skipping_ = false;
    double skip_wait_ = 0.0;
    bool auto_forward_ = false;
    double auto_wait_ = 0.0;
    bool hide_interface_key_ = false;
    bool skip_unseen_ = true;
    bool interface_hidden_ = false;
    Backlog* backlog_;
    bool backlog_enabled_ = false;
    // The direction of the node the story executes now.
    bool walking_forward_ = true;
    bool skip_button_held_ = false;
    bool skip_stopped_by_click_ = false;
    double skip_hold_ = 0.0;
};
