/*
 * Fades the frame around the options in when a menu comes up and out when the story moves on. Both
 * story callbacks end in play, which replaces the running tween and either jumps to the end state
 * or moves frame_alpha_ there step by step. on_draw multiplies that value into the panel's
 * colours, so the frame fades without changing the opacity of the options inside it.
 */
#include "VN/ChoiceContainer.h"

#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"

ChoiceContainer::ChoiceContainer() : eng::PanelContainer("ChoiceContainer") {
    set_mouse_filter(MouseFilter::IGNORE);
    play("RESET");
}

void ChoiceContainer::on_enter_tree() {
    eng::PanelContainer::on_enter_tree();
    add_to_group(Story::LISTENER_GROUP);
}

void ChoiceContainer::choice(const std::vector<std::string>&) {
    play("open");
}

void ChoiceContainer::excute_story_node(const FFNode& node, bool) {
    if (is_visible() && node.kind() != FFNode::Kind::CHOICE && frame_alpha_ > 0.5)
        play("close");
}

bool ChoiceContainer::is_playing() const {
    // tween_ is empty after "RESET" or a jump outside the tree, which counts as not playing.
    return tween_ && tween_->is_valid() && tween_->is_running();
}

void ChoiceContainer::set_frame_alpha(double alpha) {
    frame_alpha_ = alpha;
    queue_redraw();
}

void ChoiceContainer::play(const std::string& animation) {
    // Killing the old tween also drops its pending hide; otherwise a menu reopened during a close
    // would vanish when that close ended.
    if (tween_)
        tween_->kill();
    tween_.reset();
    current_ = animation;
    // The constructor plays "RESET" before there is a tree to run a tween in, so the end state is
    // set directly.
    if (animation == "RESET" || !is_inside_tree()) {
        set_frame_alpha(animation == "open" ? 1.0 : 0.0);
        set_visible(animation == "open");
        return;
    }
    const bool opening = animation == "open";
    // Starting from the current opacity avoids a jump when the direction changes midway: reopened
    // at 0.4, the frame goes from 0.4 to 1.
    const double from = frame_alpha_;
    const double to = opening ? 1.0 : 0.0;
    if (opening)
        show();
    tween_ = create_tween();
    tween_
        ->tween_method(
            [this, from, to](const eng::Variant& v) { set_frame_alpha(from + (to - from) * v.as_real()); },
            0.0, 1.0, opening ? OPEN_SECONDS : CLOSE_SECONDS)
        .set_trans(eng::Tween::Trans::CUBIC)
        .set_ease(eng::Tween::Ease::OUT);
    if (!opening)
        tween_->tween_callback([this] { hide(); });
}

void ChoiceContainer::on_draw(eng::Canvas& canvas) {
    // The frame: the theme's panel, its edge and fill following the frame's opacity.
    eng::StyleBox box = get_theme_stylebox("panel");
    // The box is a local copy, so the theme keeps its colours. The fill stays at 60% of the
    // theme's alpha even when open: 0.8 becomes 0.48, and 0.24 at half opacity.
    box.bg.a *= frame_alpha_ * 0.6;
    box.border.a *= frame_alpha_;
    canvas.style_box({{0, 0}, get_size()}, box);
}
