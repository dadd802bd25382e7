#pragma once

#include "MainGame/Controls/PanelPopup.h"

class Event;
class Sim;
class support_info;

// A support's panel: where, what and with whom, and its start; no team is chosen.
class support_panel : public PanelPopup {
    ENG_CLASS(support_panel, PanelPopup)
public:
    explicit support_panel(Sim& sim);

    void set_mission(Event& support);
    support_info* get_info() const { return info_; }
    eng::Button* get_execute() const { return execute_; }

protected:
    eng::Control* first_focus() const override;

private:
    Event* mission_ = nullptr;
    support_info* info_;
    eng::Button* execute_;
};
