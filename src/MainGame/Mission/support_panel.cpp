/*
 * Shows a support and starts it from one button, with no team to build. The button is usable only
 * once set_mission() has supplied the event, which the panel keeps by pointer, so the event must
 * outlive its use here.
 */
#include "MainGame/Mission/support_panel.h"

#include "MainGame/Mission/support_info.h"
#include "SimLogic/Events/Event.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"

support_panel::support_panel(Sim& sim) : PanelPopup("support_panel", "SupportPanel-Title", Size::COMPACT) {
    info_ = get_body()->create_child<support_info>(sim);
    execute_ = get_body()->create_child<eng::Button>("Execute", "MissionPanel-Execute");
    execute_->set_auto_translate(true);
    execute_->set_h_size_flags(SIZE_SHRINK_END);
    execute_->set_disabled(true);
    connect(execute_->pressed, [this] {
        // If start() returns false the panel stays open.
        if (mission_ && mission_->start())
            play("close");
    });
}

eng::Control* support_panel::first_focus() const {
    return execute_;
}

void support_panel::set_mission(Event& support) {
    mission_ = &support;
    info_->set_mission(support);
    execute_->set_disabled(false);
}
