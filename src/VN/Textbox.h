#pragma once

#include "StoryMachine/Speaker.h"
#include "StoryMachine/StoryListener.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <memory>
#include <string>
#include <vector>

class FFChoice;
class FFEvent;
class Story;

namespace eng {
class BaseButton;
class Button;
class Label;
class PanelContainer;
class RichTextLabel;
class Tween;
} // namespace eng

// The panel along the bottom edge that shows the current dialog line: the speaker's name box, the
// message revealed at 200 characters a second by the "line" reveal, the button row and the edge glow.
// It slides up to open and down to close (0.75 s, circular ease-out), closes while a non-default picture
// transition plays and comes back after it unless a "pause" command asked it to stay closed.
class Textbox : public eng::Control, public StoryListener<Textbox> {
    ENG_CLASS(Textbox, eng::Control)
public:
    static constexpr double DESIGN_HEIGHT = 1440.0;
    static constexpr double MOVE_SECONDS = 0.75;
    static constexpr double CHARACTERS_PER_SECOND = 200.0;
    // The reveal track: all characters at 1 s; an empty message jumps to its end.
    static constexpr double LINE_LENGTH = 1.0;
    static constexpr double LINE_END = 2.0;
    static constexpr double GLOW_BLEND_SECONDS = 0.3;
    // The least share of max_height the box keeps on very tall windows: one line of the message still fits.
    static constexpr double MIN_HEIGHT_SHARE = 0.5;
    // The story header whose text the event label shows.
    static constexpr const char* TITLE_HEADER = "title";
    // How far back before a menu the line that asked its question is looked for.
    static constexpr int QUESTION_SEARCH = 64;
    static constexpr double NAME_ACCENT_WIDTH = 3.0;
    static constexpr int NAME_FONT_SIZE = 36;
    static constexpr int MESSAGE_FONT_SIZE = 40;
    // max_height at the usual text size.
    static constexpr double BASE_MAX_HEIGHT = 420.0;
    // The "click to continue" mark's breathing.

    // The buttons drive the story runner (none: they do nothing).
    explicit Textbox(Story* runner = nullptr);
    ~Textbox() override;
    static void bind_methods(eng::MethodTable& t);

    // --- Story listener ---
    void dialog(const Speaker& speaker, const std::string& name, const std::string& message) override;
    void pause();
    void change_mc_name(const std::string& name);
    void close_textbox() { close(); }

    // --- Opening and closing ---
    void open();
    void close();
    bool is_open() const;
    void set_close();
    void queue_open();
    void rollback() { open(); }
    void toggle();
    bool is_moving() const;

    // --- Reveal ---
    void skip_message_animation();
    bool is_message_animating() const { return line_playing_; }
    // Seconds into the reveal track, and its speed factor.
    double get_line_position() const { return line_position_; }
    double get_line_speed() const { return line_speed_; }
    int get_visible_characters() const;
    // Characters per second of the reveal; the default keeps 200.
    void set_text_speed(double characters_per_second);

    // --- Geometry ---
    double get_ideal_height() const;
    // The window's height in pixels; the ideal height follows it.
    void set_window_height(double height);
    double max_height = 420.0;

    // --- Transitions of the background ---
    void on_transition_started(const std::string& name);
    void on_transition_finished(const std::string& name);

    // --- Shown state ---
    const std::string& get_message() const { return message_; }
    const Speaker& get_speaker() const { return speaker_; }
    // The colour of the name box's edge: the speaker's.
    eng::Color get_name_accent() const { return color_; }
    const std::string& get_shown_name() const { return shown_name_; }
    bool is_name_box_shown() const;
    bool is_button_shown(const std::string& name) const;
    eng::Button* get_button(const std::string& name) const;
    const std::string& get_event_name() const { return event_name_; }
    // The event label shows the story's title (its "title" header, "" when it has none); in debug
    // builds the event's name.
    const std::string& get_event_label() const;
    void set_event(const FFEvent& event);
    void set_event_name(std::string name);
    // Blends the edge glow to the colour in 0.3 s.
    void set_glow_color(eng::Color color);
    eng::Color get_glow_color() const { return glow_color_; }
    void set_debug_build(bool debug);
    void set_touch_screen(bool touch) { touch_screen_ = touch; }

    // --- Reading aids ---
    // The text's size as a factor of the usual: the name, the message and the box's height grow with it.
    void set_text_scale(double scale);
    double get_text_scale() const { return text_scale_; }
    // An opaque panel with full-white text.
    void set_high_contrast(bool on);
    bool is_high_contrast() const { return high_contrast_; }
    // The story waits on this line: once it is shown whole, the "click to continue" mark shows.
    void set_waiting(bool waiting);
    bool is_continue_mark_shown() const;
    // A lit button (Auto while auto-forward runs, Skip while skipping) has an amber bar under it.
    void set_button_lit(const std::string& name, bool lit);
    bool is_button_lit(const std::string& name) const;

    bool wait_for_transition = false;
    bool keep_close_after_transition = false;

    eng::Signal<> opening;
    eng::Signal<> closing;
    eng::Signal<> back_pressed;
    eng::Signal<> skip_button_down;
    eng::Signal<> skip_button_up;
    eng::Signal<> auto_pressed;
    eng::Signal<> history_pressed;
    eng::Signal<> left_click;
    // The Menu button: the game menu is asked for.
    eng::Signal<> menu_pressed;
    // The reveal reached its end (or was skipped to it).
    eng::Signal<> message_animation_finished;

protected:
    void on_enter_tree() override;
    void on_process(double delta) override;
    void on_unhandled_input(eng::InputEvent& event) override;
    void on_draw(eng::Canvas& canvas) override;
    void on_draw_over(eng::Canvas& canvas) override;

    // Moves to the open (true) or closed place; the touch variant jumps there.
    virtual void move_to(bool open);
    virtual bool has_menu_button() const { return true; }

    // The top and bottom offsets of the open or closed place, and the name box's opacity.
    void place(bool open);
    void set_name_box_alpha(double alpha);
    std::shared_ptr<eng::Tween> move_;

private:
    eng::Button* add_button(const char* name, const char* text);
    void show_line();
    void play_line();
    void show_question(const FFChoice& choice);
    void end_line();
    Story* story() const { return story_; }

    Story* story_;

    Speaker speaker_;
    std::string message_;
    std::string shown_name_;
    eng::Color color_{1, 1, 1, 1};
    std::string event_name_;
    std::string event_title_;
    bool debug_build_ = false;
    double text_scale_ = 1.0;
    bool high_contrast_ = false;
    bool waiting_ = false;
    std::vector<std::string> lit_buttons_;

    eng::PanelContainer* name_box_;
    eng::Label* name_label_;
    eng::RichTextLabel* message_label_;
    eng::Label* event_label_;
    eng::Control* buttons_;

    bool line_playing_ = false;
    double line_position_ = LINE_END;
    double line_speed_ = 1.0;
    double characters_per_second_ = CHARACTERS_PER_SECOND;

    double window_height_ = DESIGN_HEIGHT;
    bool open_queued_ = false;
    bool touch_screen_ = false;

    eng::Color glow_color_{0.957, 0.639, 0.251, 0.85};
    eng::Color glow_from_ = glow_color_;
    eng::Color glow_to_ = glow_color_;
    double glow_blend_ = GLOW_BLEND_SECONDS;
    double glow_phase_ = 0.0;
    // The pulse the drawn glow reads as it is played, stepped at its own slow rate.
    std::shared_ptr<double> glow_pulse_ = std::make_shared<double>(1.0);
    double glow_wait_ = 0.0;
};
