#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

class PictureRect;
class Sim;
namespace eng {
class Button;
class Label;
} // namespace eng

// The club view: the club's hall with its name, and the way back out to the map. It is made once and
// kept, so it shows the club as it was left.
class ClubView : public eng::Control {
    ENG_CLASS(ClubView, eng::Control)
public:
    explicit ClubView(Sim& sim);

    eng::Signal<> closed;
    eng::Button* get_leave_button() const { return leave_; }
    eng::Label* get_title() const { return title_; }

protected:
    void on_enter_tree() override;

private:
    Sim& sim_;
    PictureRect* picture_;
    eng::Label* title_;
    eng::Button* leave_;
};
