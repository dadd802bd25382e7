#pragma once

#include "Global/ScreenContext.h"
#include "MainGame/MainUI/CongruentTriangle.h"

#include <memory>

// The triangle that tells the part of the day: its fill runs along one edge in the forenoon, two in
// the afternoon and all three in the evening and at night, following every passing of time and every
// refresh of it. Its fill glows in a slow loop from creation on; the glow is a live value of the draw
// list.
class DayperiodTriangle : public CongruentTriangle {
    ENG_CLASS(DayperiodTriangle, CongruentTriangle)
public:
    static constexpr double LOOP_SECONDS = 2.4;
    // Glow values sent per second: a slow pulse needs no more.
    static constexpr double GLOW_RATE = 15;

    DayperiodTriangle(const ScreenContext& context, double radius);
    static void bind_methods(eng::MethodTable& t);

    void refresh();
    void update_with_time(int64_t periods_passed);
    const std::string& get_animation() const { return animation_; }
    double get_glow() const { return *glow_; }

protected:
    void on_enter_tree() override;
    void on_process(double delta) override;
    void draw_fill(eng::Canvas& canvas) override;

private:
    ScreenContext context_;
    std::string animation_ = "loop";
    std::shared_ptr<double> glow_ = std::make_shared<double>(1.0);
    double phase_ = 0;
    double wait_ = 0;
};
