#pragma once

#include "Global/ScreenContext.h"
#include "engine/ui/Control.h"

#include <array>
#include <cstdint>
#include <memory>

namespace eng {
class Image;
class Tween;
} // namespace eng

// The day-period pictures over the map, one per period (0 forenoon to 3 night). When a period passes
// the old picture goes at once and the new one fades in over a second (circular ease-out); a refresh
// shows the current one directly. Only the front picture draws, its opacity a live value of the draw
// list, so the fade replays the list instead of building it again.
class TimeSprites : public eng::Control {
    ENG_CLASS(TimeSprites, eng::Control)
public:
    static constexpr int PERIODS = 4;
    static constexpr double FADE_TIME = 1.0;

    // With the shipped period pictures; set_picture changes them.
    explicit TimeSprites(const ScreenContext& context);
    static void bind_methods(eng::MethodTable& t);

    void set_picture(int period, std::shared_ptr<const eng::Image> picture);
    void update_with_time(int64_t periods_passed);

    // The picture in front (drawing order 1; the others are at 0), -1 before the first refresh.
    int get_front() const { return front_; }
    int get_drawing_order(int period) const { return period == front_ ? 1 : 0; }
    double get_alpha(int period) const { return period == front_ ? *alpha_ : 0.0; }

protected:
    void on_enter_tree() override;
    void on_draw(eng::Canvas& canvas) override;

private:
    void set_alpha(double alpha);

    ScreenContext context_;
    std::array<std::shared_ptr<const eng::Image>, PERIODS> pictures_;
    int front_ = -1;
    std::shared_ptr<double> alpha_ = std::make_shared<double>(0.0);
    std::shared_ptr<eng::Tween> fade_;
};
