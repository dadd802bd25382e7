#pragma once

#include "Global/ScreenContext.h"
#include "engine/ui/Control.h"

class APPanel;
class Clock;
class DayperiodTriangle;
class Fame;
class FundsPanel;
class GameMenuButton;
class MapPanelButton;
class PassTime;
class TimeTree;
class ToolboxButton;

namespace eng {
class BoxContainer;
}

// The map's HUD for the pointer and the keyboard: the clock with its day-period triangle and the
// pass-time button at the top left; fame, action points, funds and the game-menu button at the top
// right; the plans, record-book and toolbox buttons at the bottom right. It fills the map, lets the
// pointer through where it has no control, and shows only what the simulation holds: every part
// refreshes itself through the display-refresh groups. The day-period state machine tints the clock's
// panel by the part of the day.
class MainUI : public eng::Control {
    ENG_CLASS(MainUI, eng::Control)
public:
    static constexpr double MARGIN = 48;

    explicit MainUI(const ScreenContext& context);

    Clock* get_clock() const { return clock_; }
    DayperiodTriangle* get_triangle() const { return triangle_; }
    PassTime* get_pass_time() const { return pass_time_; }
    APPanel* get_ap() const { return ap_; }
    FundsPanel* get_funds() const { return funds_; }
    Fame* get_fame() const { return fame_; }
    GameMenuButton* get_game_menu_button() const { return game_menu_; }
    MapPanelButton* get_main_plans_button() const { return main_plans_; }
    MapPanelButton* get_record_book_button() const { return record_book_; }
    ToolboxButton* get_toolbox_button() const { return toolbox_; }
    TimeTree* get_time_tree() const { return time_tree_; }

protected:
    enum class Variant { POINTER, TOUCH };
    MainUI(const ScreenContext& context, Variant variant);

    void on_enter_tree() override;

private:
    void build(Variant variant);
    void add_period_states();

    ScreenContext context_;
    Clock* clock_ = nullptr;
    DayperiodTriangle* triangle_ = nullptr;
    PassTime* pass_time_ = nullptr;
    APPanel* ap_ = nullptr;
    FundsPanel* funds_ = nullptr;
    Fame* fame_ = nullptr;
    GameMenuButton* game_menu_ = nullptr;
    MapPanelButton* main_plans_ = nullptr;
    MapPanelButton* record_book_ = nullptr;
    ToolboxButton* toolbox_ = nullptr;
    TimeTree* time_tree_ = nullptr;
};
