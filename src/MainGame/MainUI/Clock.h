#pragma once

#include "Global/ScreenContext.h"
#include "engine/ui/PanelContainer.h"

#include <array>
#include <cstdint>

class APRing;
class PictureRect;
namespace eng {
class Label;
}

// The weekday, the day period in its colour and three action-point rings. A click (or accept while
// focused) passes one period, except in the last period of the day and while a story plays. It reads
// the simulation on every refresh of time, action points and game start, and when it re-enters the
// tree; it keeps nothing of its own.
class Clock : public eng::PanelContainer {
    ENG_CLASS(Clock, eng::PanelContainer)
public:
    static constexpr int MARKS = 3;
    static constexpr eng::Color AP_LEFT{0.21, 0.6, 0.49, 1};
    static constexpr eng::Color AP_SPENT{0.6, 0.6, 0.6, 1};

    explicit Clock(const ScreenContext& context);
    static void bind_methods(eng::MethodTable& t);

    // The colour of each day period's label, forenoon to night.
    std::array<eng::Color, 4> colors{eng::Color{1.0, 0.929, 0.471, 1}, eng::Color{0.984, 0.984, 0.984, 1},
                                     eng::Color{0.478, 0.729, 0.8, 1}, eng::Color{0.627, 0.4, 0.749, 1}};

    void update_with_time(int64_t periods_passed);
    void update_with_ap();
    void update_on_start();
    void refresh();
    // What a click does.
    void press();

    eng::Label* get_weekday_label() const { return weekday_; }
    eng::Label* get_dayperiod_label() const { return dayperiod_; }
    APRing* get_mark(int number) const;

protected:
    void on_enter_tree() override;
    void on_gui_input(eng::InputEvent& event) override;

private:
    ScreenContext context_;
    eng::Label* weekday_;
    eng::Label* dayperiod_;
    std::array<APRing*, MARKS> marks_{};
};
