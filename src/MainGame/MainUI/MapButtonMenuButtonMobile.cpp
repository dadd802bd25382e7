/*
 * Slides a menu entry in or out by animating its transform offset, staggered by its index. open()
 * and close() differ in direction and in the reveal, and both hand over to slide(), which replaces
 * a running tween.
 */
#include "MainGame/MainUI/MapButtonMenuButtonMobile.h"

#include "engine/core/CallbackTweener.h"
#include "engine/core/PropertyTweener.h"
#include "engine/core/Tween.h"

#include <algorithm>

MapButtonMenuButtonMobile::MapButtonMenuButtonMobile(std::string name, std::string text, int index)
    : Button(std::move(name), std::move(text)), index_(index) {
    set_theme_type_variation("Button");
    set_auto_translate(true);
    set_focus_mode(FocusMode::ALL);
    set_alignment(Align::LEFT);
}

double MapButtonMenuButtonMobile::width() const {
    // Before the first layout the size may still be 0; the minimum size then gives a usable slide
    // distance.
    return std::max(get_size().x, get_combined_minimum_size().x);
}

// Hidden by its opacity: the menu keeps its size while the entries arrive.
void MapButtonMenuButtonMobile::open() {
    set_modulate({1, 1, 1, 0});
    slide(-SLIDE_SHARE * width(), 0.0, true);
}

void MapButtonMenuButtonMobile::close() {
    slide(0.0, -SLIDE_SHARE * width(), false);
}

void MapButtonMenuButtonMobile::slide(double from, double to, bool reveal) {
    // Two tweens would otherwise write the same offset when the menu is toggled quickly.
    if (tween_)
        tween_->kill();
    // Index 3 waits 3 x 0.05 = 0.15 s.
    const double delay = STAGGER * index_;
    set_transform_offset({from, 0});
    tween_ = create_tween();
    tween_->set_parallel(true);
    if (reveal)
        tween_->tween_callback([this] { set_modulate({1, 1, 1, 1}); }).set_delay(delay);
    tween_->tween_property(this, "transform_offset", eng::Variant(eng::Vector2{to, 0}), SLIDE_TIME)
        .from(eng::Variant(eng::Vector2{from, 0}))
        .set_trans(eng::Tween::Trans::CIRC)
        .set_ease(eng::Tween::Ease::OUT)
        .set_delay(delay);
}
