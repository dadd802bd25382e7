#include "engine/core/Tweener.h"

#include "engine/core/Tween.h"

namespace eng {

void Tweener::finish(double& delta, double overshoot) {
    delta = overshoot;
    done_ = true;
    finished.emit();
}

Easing::Trans Tweener::trans_or_default(std::optional<Easing::Trans> trans) const {
    return trans ? *trans : tween_ ? tween_->get_trans() : Easing::Trans::LINEAR;
}

Easing::Ease Tweener::ease_or_default(std::optional<Easing::Ease> ease) const {
    return ease ? *ease : tween_ ? tween_->get_ease() : Easing::Ease::IN_OUT;
}

} // namespace eng
