#pragma once

#include "engine/ui/Control.h"

#include <memory>

class CharPlans;
class ClubTree;
class Sim;

namespace eng {
class Button;
class PanelContainer;
class Tween;
} // namespace eng

// The plans panel: for every character on the plans list the steps to their next love event and their
// values, and the club's steps to its next level. It only reads the simulation. Made when opened; a
// click on the backdrop, the cancel key or Close plays "close", which takes it off the screen.
class MainPlans : public eng::Control {
    ENG_CLASS(MainPlans, eng::Control)
public:
    static constexpr double OPEN_SECONDS = 0.3;

    explicit MainPlans(Sim& sim);

    void play(std::string_view animation);
    CharPlans* get_char_plans() const { return plans_; }
    ClubTree* get_club_tree() const { return club_tree_; }
    eng::Button* get_close_button() const { return close_; }

    eng::Signal<> closed;

protected:
    void on_enter_tree() override;
    void on_draw(eng::Canvas& canvas) override;
    void on_gui_input(eng::InputEvent& event) override;
    void on_unhandled_input(eng::InputEvent& event) override;

private:
    bool closing_ = false;
    eng::PanelContainer* panel_;
    CharPlans* plans_;
    ClubTree* club_tree_;
    eng::Button* close_;
    std::shared_ptr<eng::Tween> tween_;
};
