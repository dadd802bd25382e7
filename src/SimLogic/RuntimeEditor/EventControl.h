#pragma once

#include "SimLogic/RuntimeEditor/NodeControl.h"

#include <string>

class Event;
class Sim;

namespace eng {
class Button;
class Label;
} // namespace eng

// One event in the simulation debug panel: its name (between asterisks while it plays; grey once seen,
// yellow while unseen), whether it can be played and was seen, its location, each precondition's text
// in green when it holds and red when not, its results behind a toggle, and Run, which starts it.
class EventControl : public NodeControl {
    ENG_CLASS(EventControl, NodeControl)
public:
    static constexpr eng::Color SEEN{0.6, 0.6, 0.6, 1};
    static constexpr eng::Color UNSEEN{1.0, 0.86, 0.3, 1};
    static constexpr eng::Color HOLDS{0.45, 0.85, 0.45, 1};
    static constexpr eng::Color FAILS{0.95, 0.4, 0.35, 1};

    EventControl(Event& event, Sim& sim);

    void refresh() override;
    Event& get_event() const { return event_; }
    std::string get_name_text() const;
    eng::Label* get_name_label() const { return name_; }
    std::string get_marks_text() const;
    eng::Button* get_button(const std::string& name) const;
    // The preconditions' rows: their texts and colours, in order.
    eng::Node* get_preconds() const { return preconds_; }
    eng::Control* get_results() const { return results_; }

private:
    Event& event_;
    Sim& sim_;
    eng::Label* name_;
    eng::Label* marks_;
    eng::Control* preconds_;
    eng::Control* results_;
    eng::Button* results_toggle_;
};
