/*
 * Shows a picture filling the layer and raises the layer's blur level by a tween. A new blur or a
 * reset kills the running tween first, so no old tween keeps changing the level.
 */
#include "Global/GameMenu/BlurStage.h"

#include "Global/GameMenu/PictureRect.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/Tween.h"

#include <cmath>

BlurStage::BlurStage(std::string name, int layer) : CanvasLayer(std::move(name), layer) {
    picture_ = create_child<PictureRect>("Picture");
    picture_->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    set_effect(Effect::BLUR);
    set_blur_levels(1);
}

void BlurStage::blur(std::shared_ptr<const eng::Image> picture, double seconds) {
    picture_->set_picture(std::move(picture));
    set_blur_levels(1);
    if (tween_)
        tween_->kill();
    tween_ = create_tween();
    tween_->tween_method(
        [this](const eng::Variant& v) {
            // Rounds to whole levels: with 5 levels, progress 0.5 gives 1 + 2 = 3.
            set_blur_levels(1 + static_cast<int>(std::lround(v.as_real() * (MAX_LEVELS - 1))));
        },
        0.0, 1.0, seconds);
}

void BlurStage::reset() {
    if (tween_)
        tween_->kill();
    tween_.reset();
    picture_->set_picture(nullptr);
    set_blur_levels(1);
}

void BlurStage::set_opacity(double opacity) {
    // White leaves the colours alone, so just the alpha acts.
    set_tint({1, 1, 1, opacity});
}
