/*
 * Shows the picture of the current day period over its whole rectangle. update_with_time() takes
 * the period from the sim's clock, makes it the front picture and starts the tween that raises
 * alpha_. on_draw() hands the draw list the shared alpha_ itself, so a new picture needs a redraw
 * while a step of the fade, through set_alpha(), needs only a replay.
 */
#include "MainGame/MainUI/TimeSprites.h"

#include "MainGame/MainUI/HudIcons.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"

TimeSprites::TimeSprites(const ScreenContext& context) : Control("TimeSprites"), context_(context) {
    add_to_group("update_with_time");
    set_mouse_filter(MouseFilter::IGNORE);
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    for (int i = 0; i < PERIODS; ++i)
        pictures_[static_cast<size_t>(i)] = HudIcons::period(i);
}

void TimeSprites::bind_methods(eng::MethodTable& t) {
    t.bind<&TimeSprites::update_with_time>("update_with_time");
}

void TimeSprites::set_picture(int period, std::shared_ptr<const eng::Image> picture) {
    if (period < 0 || period >= PERIODS)
        return;
    pictures_[static_cast<size_t>(period)] = std::move(picture);
    queue_redraw();
}

void TimeSprites::on_enter_tree() {
    Control::on_enter_tree();
    // Zero periods passed stands for a refresh, so the picture appears at full opacity at once.
    update_with_time(0);
}

void TimeSprites::set_alpha(double alpha) {
    if (*alpha_ == alpha)
        return;
    *alpha_ = alpha;
    if (eng::Gui* gui = get_gui(); gui && is_visible_in_tree())
        gui->queue_replay();
}

void TimeSprites::update_with_time(int64_t periods_passed) {
    if (!context_.sim)
        return;
    const int now = static_cast<int>(context_.sim->time().dayperiod());
    // A fade still running would go on writing alpha_ against the value set below.
    if (fade_)
        fade_->kill();
    if (now != front_) {
        front_ = now;
        queue_redraw();
    }
    set_alpha(periods_passed == 0 ? 1.0 : 0.0);
    if (*alpha_ >= 1.0)
        return;
    fade_ = create_tween();
    fade_->tween_method([this](const eng::Variant& v) { set_alpha(v.as_real()); }, 0.0, 1.0, FADE_TIME)
        .set_trans(eng::Tween::Trans::CIRC)
        .set_ease(eng::Tween::Ease::OUT);
}

void TimeSprites::on_draw(eng::Canvas& canvas) {
    eng::Gui* gui = get_gui();
    // front_ stays -1 until an update has found a sim, and must not index the array before that.
    if (front_ < 0 || !gui)
        return;
    const std::shared_ptr<const eng::Image>& picture = pictures_[static_cast<size_t>(front_)];
    eng::TextureRef texture = picture ? gui->get_image_textures().get(picture) : nullptr;
    if (!texture)
        return;
    canvas.get_list().set_live_alpha(alpha_);
    canvas.texture(texture, {{0, 0}, get_size()});
    // Detached again so that what is drawn later in the list does not fade with the picture.
    canvas.get_list().set_live_alpha(nullptr);
}
