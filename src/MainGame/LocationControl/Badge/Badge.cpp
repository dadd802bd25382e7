/*
 * Draws a round bubble with a picture fitted inside and moves it between shown and hidden by
 * fading and scaling. The badge starts transparent and closed to input; play_filled brings it in,
 * play_culled fades it out and play_cleared hides it at once. The three set whether it can be
 * pressed and then go through play, which holds the tween and records the state. They are also
 * bound by name for callers that work through the method table.
 */
#include "MainGame/LocationControl/Badge/Badge.h"

#include "engine/core/PropertyTweener.h"
#include "engine/core/Tween.h"
#include "engine/gfx/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"

#include <algorithm>

namespace {

constexpr eng::Color GLASS{0.06, 0.1, 0.18, 0.85};
constexpr eng::Color AMBER_EDGE{0.96, 0.64, 0.25, 1};
constexpr eng::Color FOCUS_EDGE{1.0, 0.81, 0.45, 1};
constexpr double PICTURE_MARGIN = 12;

} // namespace

Badge::Badge(std::string name) : BaseButton(std::move(name)) {
    set_custom_minimum_size({SIZE, SIZE});
    // With the pivot in the middle, scaling shrinks the badge towards its centre instead of a
    // corner.
    set_pivot_offset({SIZE / 2, SIZE / 2});
    set_pressable(false);
    set_modulate({1, 1, 1, 0});
}

void Badge::bind_methods(eng::MethodTable& t) {
    t.bind<&Badge::play_filled>("play_filled");
    t.bind<&Badge::play_culled>("play_culled");
    t.bind<&Badge::play_cleared>("play_cleared");
}

void Badge::set_tex(std::shared_ptr<const eng::Image> picture) {
    // Compares the pointers, so setting the same picture object again costs no redraw.
    if (picture == tex_)
        return;
    tex_ = std::move(picture);
    queue_redraw();
}

void Badge::set_pressable(bool pressable) {
    pressable_ = pressable;
    set_mouse_filter(pressable ? MouseFilter::STOP : MouseFilter::IGNORE);
    set_focus_mode(pressable ? FocusMode::ALL : FocusMode::NONE);
    // A badge that can no longer be pressed gives up the focus, so keys do not stay on a control
    // that is fading out.
    if (!pressable && has_focus())
        release_focus();
}

void Badge::play(const char* state, double opacity, double scale, double seconds) {
    state_ = state;
    // The earlier tween has to stop first, or it would go on writing opacity and scale against the
    // new targets.
    if (tween_)
        tween_->kill();
    tween_.reset();
    // With no duration or no tree the end values are set directly.
    if (seconds <= 0 || !is_inside_tree()) {
        set_modulate({1, 1, 1, opacity});
        set_transform_scale({scale, scale});
        return;
    }
    tween_ = create_tween();
    // Runs the fade and the scaling together instead of one after the other.
    tween_->set_parallel(true);
    tween_->set_trans(eng::Tween::Trans::CUBIC).set_ease(eng::Tween::Ease::OUT);
    tween_->tween_property(this, "modulate", eng::Color{1, 1, 1, opacity}, seconds);
    tween_->tween_property(this, "transform_scale", eng::Vector2{scale, scale}, seconds);
}

void Badge::play_filled() {
    set_pressable(true);
    // Each showing grows from 0.6, even when it interrupts a fade-out; the opacity goes on from
    // its present value.
    set_transform_scale({0.6, 0.6});
    play("show", 1, 1, SHOW_SECONDS);
}

void Badge::play_culled() {
    set_pressable(false);
    play("hide", 0, 0.6, HIDE_SECONDS);
}

void Badge::play_cleared() {
    // A badge already culled is left alone, so its fade-out can run to the end.
    if (!pressable_)
        return;
    set_pressable(false);
    play("hidden", 0, 0.6, 0);
}

void Badge::on_draw(eng::Canvas& canvas) {
    const eng::Vector2 size = get_size();
    const double side = std::min(size.x, size.y);
    eng::StyleBox bubble;
    bubble.bg = GLASS;
    bubble.border = has_focus() ? FOCUS_EDGE : AMBER_EDGE;
    bubble.border_width = has_focus() ? 6 : 3;
    // A radius of half the side turns the square into a circle.
    bubble.corner_radius = side / 2;
    canvas.style_box({{0, 0}, {side, side}}, bubble);
    eng::Gui* gui = get_gui();
    if (!tex_ || !gui)
        return;
    eng::TextureRef texture = gui->get_image_textures().get(tex_);
    // Without a texture the bubble stays as drawn, just empty.
    if (!texture)
        return;
    // The picture fits inside the bubble, its sides kept.
    const double room = side - 2 * PICTURE_MARGIN;
    const double w = tex_->get_width(), h = tex_->get_height();
    // The smaller ratio keeps the whole picture inside. With a side of 96 the room is 72, so a 144
    // by 96 picture gets min(0.5, 0.75) = 0.5 and is drawn 72 by 48 at (12, 24). A picture without
    // width or height gets 0, which avoids dividing by zero.
    const double k = w > 0 && h > 0 ? std::min(room / w, room / h) : 0;
    const eng::Vector2 drawn{w * k, h * k};
    canvas.texture(texture, {{(side - drawn.x) / 2, (side - drawn.y) / 2}, drawn});
}
