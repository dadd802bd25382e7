#pragma once

#include "engine/ui/Control.h"

#include <memory>
#include <string>
#include <vector>

class Event;
class Sim;

namespace eng {
class Button;
class Label;
class Tween;
} // namespace eng

// The tutorial overlay of the map: a tutorial's steps, each an explanation and a highlight moved onto
// the element it explains, paged by Previous and Next (or a click on the overlay, or the keys). It opens
// by itself when its trigger event ends; nothing about it is remembered.
class Tutorial : public eng::Control {
    ENG_CLASS(Tutorial, eng::Control)
public:
    static constexpr double STEP_SECONDS = 0.25;
    static const std::vector<std::string> tutorial_1;
    static const std::vector<std::string> tutorial_2;

    explicit Tutorial(Sim& sim);

    void open(const std::vector<std::string>& tutorial_list);
    void go_previous();
    void go_next();

    const std::vector<std::string>& get_list() const { return list_; }
    size_t get_index() const { return index_; }
    bool is_newly_started() const { return newly_started_; }
    bool is_open() const { return !newly_started_; }
    const eng::Label* get_indicator() const { return indicator_; }
    const eng::Label* get_text() const { return text_; }
    eng::Button* get_previous() const { return previous_; }
    eng::Button* get_next() const { return next_; }

protected:
    void on_draw(eng::Canvas& canvas) override;
    void on_gui_input(eng::InputEvent& event) override;
    void on_unhandled_input(eng::InputEvent& event) override;

private:
    // The element a step points at, or "" for a step that only explains.
    static const char* target_of(const std::string& step);
    void show_indicator();
    // Undoes the step on screen, then shows the current one (or, closing, lets the overlay go).
    void animate(bool closing);
    void set_step_alpha(double alpha);
    void show_step(const std::string& step);
    void on_event_ended(const Event* event);

    std::vector<std::string> list_;
    size_t index_ = 0;
    bool newly_started_ = true;
    double veil_ = 0;
    double step_alpha_ = 0;
    // The step whose explanation and highlight are on screen ("" for none).
    std::string shown_step_;
    eng::Control* card_;
    eng::Label* text_;
    eng::Label* indicator_;
    eng::Button* previous_;
    eng::Button* next_;
    std::shared_ptr<eng::Tween> tween_;
};
