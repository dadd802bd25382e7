/*
 * Maps the day period to a number of filled edges and pulses the fill's opacity. refresh() sets
 * the edges when time passes, when it is refreshed and when the node enters the tree, while
 * on_process() advances the glow in a value shared with the draw list.
 */
#include "MainGame/MainUI/DayperiodTriangle.h"

#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"

#include <algorithm>
#include <cmath>
#include <numbers>

DayperiodTriangle::DayperiodTriangle(const ScreenContext& context, double radius)
    : CongruentTriangle("DayperiodTriangle", radius), context_(context) {
    if (context_.sim)
        connect(context_.sim->time().time_passed, [this](int64_t) { refresh(); });
    // A refresh too (a load sets the time without passing it).
    add_to_group("update_with_time");
    set_process(true);
}

void DayperiodTriangle::bind_methods(eng::MethodTable& t) {
    t.bind<&DayperiodTriangle::update_with_time>("update_with_time");
}

void DayperiodTriangle::update_with_time(int64_t) {
    refresh();
}

void DayperiodTriangle::on_enter_tree() {
    CongruentTriangle::on_enter_tree();
    refresh();
}

void DayperiodTriangle::refresh() {
    if (!context_.sim)
        return;
    // Evening (2) and night (3) both give 4 points, the whole outline.
    const int d = std::min(static_cast<int>(context_.sim->time().dayperiod()), 2);
    set_fill_points(d + 2);
}

void DayperiodTriangle::on_process(double delta) {
    phase_ = std::fmod(phase_ + delta, LOOP_SECONDS);
    wait_ -= delta;
    if (wait_ > 0)
        return;
    // Adding keeps the overshoot: at 60 frames a second about every fourth frame updates the glow,
    // which moves between 0.65 and 1.0.
    wait_ += 1.0 / GLOW_RATE;
    *glow_ = 0.65 + 0.35 * (0.5 + 0.5 * std::cos(2 * std::numbers::pi * phase_ / LOOP_SECONDS));
    if (eng::Gui* gui = get_gui(); gui && is_visible_in_tree())
        gui->queue_replay();
}

void DayperiodTriangle::draw_fill(eng::Canvas& canvas) {
    // The live value is cleared after the fill, so that it does not carry over to what is drawn
    // next.
    canvas.get_list().set_live_alpha(glow_);
    CongruentTriangle::draw_fill(canvas);
    canvas.get_list().set_live_alpha(nullptr);
}
