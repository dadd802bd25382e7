#include "MainMenu/MaskButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace {

// The night of the picture's panel, laid over a disabled button's place.
constexpr eng::Color DIMMED{0.035, 0.06, 0.11, 0.6};

} // namespace

MaskButton::MaskButton(eng::Button& target) : BaseButton(target.get_name()), target_(target) {
    set_focus_mode(FocusMode::ALL);
    sync();
    connect(pressed, [this] {
        // A disabled navigation button stays unpressed, whichever way the press came.
        if (!target_.is_disabled())
            target_.pressed.emit();
    });
}

void MaskButton::sync() {
    set_disabled(target_.is_disabled());
    queue_redraw();
}

bool MaskButton::is_lit() const {
    return !is_disabled() && (is_hovered() || has_focus());
}

void MaskButton::on_draw(eng::Canvas& canvas) {
    if (is_disabled()) {
        eng::StyleBox dim;
        dim.bg = DIMMED;
        dim.corner_radius = 12;
        canvas.style_box({{0, 0}, get_size()}, dim);
    }
}
