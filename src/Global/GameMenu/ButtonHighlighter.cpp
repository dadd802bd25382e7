/*
 * Draws a highlight that travels to whichever watched button takes the focus. glide_to sets the
 * target and starts a tween that moves rect_, while on_process publishes the edges and starts a
 * new glide when the target has moved. Until the first target has a width, placed_ stays false and
 * nothing is drawn.
 */
#include "Global/GameMenu/ButtonHighlighter.h"

#include "engine/core/MethodTweener.h"
#include "engine/core/Tween.h"
#include "engine/ui/BaseButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"

#include <cmath>
#include <numbers>

namespace {

// A soft lantern glow with an amber rule under the tab.
constexpr eng::Color FILL{0.957, 0.639, 0.251, 0.25};
constexpr eng::Color EDGE_COLOR{1, 0.812, 0.451, 1};
constexpr double EDGE = 4;

eng::Rect2 lerp(const eng::Rect2& a, const eng::Rect2& b, double t) {
    return {a.position + (b.position - a.position) * t, a.size + (b.size - a.size) * t};
}

} // namespace

ButtonHighlighter::ButtonHighlighter(std::string name) : Control(std::move(name)) {
    // The pointer passes through to the buttons.
    set_mouse_filter(MouseFilter::IGNORE);
    set_process(true);
}

double ButtonHighlighter::glide_duration(double distance, double view_width) {
    if (view_width <= 0)
        return 0;
    // Half of the view gives t = 0.75 and sin(67.5 degrees), about 0.92 s. A view without width
    // returned 0 above, which avoids the division.
    const double t = distance / view_width * FULL_TRAVEL_DURATION;
    return std::sin(t * std::numbers::pi / 2);
}

void ButtonHighlighter::watch(const std::vector<eng::BaseButton*>& buttons) {
    // The buttons are kept as plain pointers and read later, so they must outlive their use here.
    buttons_ = buttons;
    for (eng::BaseButton* button : buttons_)
        connect(button->focus_entered, [this, button] { glide_to(button); });
}

eng::Rect2 ButtonHighlighter::target_of(const eng::Control* button) const {
    // Subtracting this control's global position brings the button into local space: a button at x
    // 100, 120 wide, with this control at x 20, gives x 72 and width 136.
    const eng::Vector2 at = button->get_global_rect().position - get_global_rect().position;
    return {at - MARGIN, button->get_size() + MARGIN * 2.0};
}

bool ButtonHighlighter::is_gliding() const {
    return tween_ && tween_->is_valid() && tween_->is_running();
}

void ButtonHighlighter::glide_to(const eng::Control* button) {
    if (!button)
        return;
    // Stored before the layout check, so that on_process can try again with it while the button
    // has no width.
    target_ = button;
    goal_ = target_of(button);
    if (!placed_) {
        // The first target is taken at once, once laid out: there is nowhere to glide from.
        if (button->get_size().x <= 0)
            return;
        placed_ = true;
        rect_ = goal_;
        update_edges();
        queue_redraw();
        return;
    }
    if (tween_)
        tween_->kill();
    // The glide starts from the rectangle as it stands, so a change of target halfway causes no
    // jump. Both ends are captured by value because rect_ changes at each step.
    const eng::Rect2 from = rect_;
    const eng::Rect2 to = goal_;
    const double distance = std::hypot(to.position.x - from.position.x, to.position.y - from.position.y);
    const double width = get_gui() ? get_gui()->get_viewport().size.x : get_size().x;
    tween_ = create_tween();
    tween_
        ->tween_method(
            [this, from, to](const eng::Variant& v) {
                rect_ = lerp(from, to, v.as_real());
                queue_redraw();
            },
            0.0, 1.0, glide_duration(distance, width))
        .set_trans(eng::Easing::Trans::CIRC)
        .set_ease(eng::Easing::Ease::OUT);
    tween_->tween_callback([this] { glide_ended(); });
}

void ButtonHighlighter::glide_ended() {
    // goal_ is where the button stood when the glide began; a difference means it has moved since.
    if (target_ && target_of(target_) != goal_)
        glide_to(target_);
}

void ButtonHighlighter::on_locale_changed() {
    const eng::Control* to = buttons_.empty() ? nullptr : buttons_.front();
    // The loop does not stop at a match, so the last pressed or focused button wins over the first
    // one.
    for (eng::BaseButton* button : buttons_)
        if (button->is_pressed() || button->has_focus())
            to = button;
    glide_to(to);
}

void ButtonHighlighter::update_edges() {
    const double width = get_gui() ? get_gui()->get_viewport().size.x : 0;
    if (width <= 0)
        return;
    // Edges are measured in the view, not in this control: a left edge at 480 in a view 1920 wide
    // gives 0.25.
    const double left = get_global_rect().position.x + rect_.position.x;
    const double x1 = left / width, x2 = (left + rect_.size.x) / width;
    // Listeners hear of real changes alone, though this runs every frame.
    if (x1 == x1_ && x2 == x2_)
        return;
    x1_ = x1;
    x2_ = x2;
    edges_changed.emit(x1_, x2_);
}

void ButtonHighlighter::on_process(double) {
    // Keeps trying the first placement until the button has been laid out.
    if (target_ && !placed_)
        glide_to(target_);
    update_edges();
    // A button that moved (the layout changed under it) is followed even when no glide runs.
    if (target_ && !is_gliding() && target_of(target_) != goal_)
        glide_to(target_);
}

void ButtonHighlighter::on_draw(eng::Canvas& canvas) {
    if (!placed_)
        return;
    canvas.fill_rect(rect_, FILL);
    // The rule lies inside the rectangle, along its bottom EDGE units.
    canvas.fill_rect({{rect_.position.x, rect_.position.y + rect_.size.y - EDGE}, {rect_.size.x, EDGE}},
                     EDGE_COLOR);
}
