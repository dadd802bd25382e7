#pragma once

#include "StoryMachine/StoryListener.h"
#include "engine/ui/BoxContainer.h"

#include <string>
#include <vector>

class ChoiceButton;
class Story;

// The list of a menu's options: one button per option, in order, each sliding in 0.15 s after the one
// above it; they fade out as soon as the story executes a node that is not a menu. The first button
// takes the keyboard focus when its slide-in starts, so the "ui_" keys and the gamepad pick at once.
class ChoiceMenu : public eng::BoxContainer, public StoryListener<ChoiceMenu> {
    ENG_CLASS(ChoiceMenu, eng::BoxContainer)
public:
    // The options picked go to the story runner (none: nowhere).
    explicit ChoiceMenu(Story* story);
    static void bind_methods(eng::MethodTable& t);

    void choice(const std::vector<std::string>& messages) override;

    void set_choice(const std::vector<std::string>& options);
    ChoiceButton* add_option(const std::string& message);
    void clear();
    // The buttons that can still be picked, in order.
    std::vector<ChoiceButton*> get_buttons() const;
    // The options' text at that factor of the usual size.
    void set_text_scale(double scale);

    // Options already picked in the hub shown are drawn as taken.
    bool show_taken = false;

protected:
    void on_enter_tree() override;
    void on_visibility_changed() override;
    void sort() override;

private:
    Story* story_;

    void focus_first(ChoiceButton& first);
    // The popup that kept the focus closed, or the hidden interface came back: the first button takes
    // the focus again, once it has started to slide in and when nothing else has it.
    void focus_first_when_free();

    double text_scale_ = 1.0;
};
