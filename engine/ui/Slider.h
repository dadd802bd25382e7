#pragma once

#include "engine/ui/Range.h"

namespace eng {

// A range picked by dragging a grabber along a track, by clicking the track, by the wheel, or by the
// ui_left/ui_right (ui_up/ui_down when vertical) actions while focused.
class Slider : public Range {
    ENG_CLASS(Slider, Range)
public:
    explicit Slider(bool vertical = false);
    Slider(std::string name, bool vertical);

    bool is_vertical() const { return vertical_; }
    void set_editable(bool editable) { editable_ = editable; }
    bool is_editable() const { return editable_; }
    bool is_dragging() const { return dragging_; }
    Vector2 get_minimum_size() const override;

    Signal<> drag_started;
    Signal<bool> drag_ended;

protected:
    void on_gui_input(InputEvent& event) override;
    void on_draw(Canvas& canvas) override;

private:
    double ratio_at(Vector2 local) const;
    double keyboard_step() const;
    bool vertical_;
    bool editable_ = true;
    bool dragging_ = false;
    double drag_start_value_ = 0;
};

} // namespace eng
